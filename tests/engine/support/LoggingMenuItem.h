/*
 * Lets tests see in what order a menu selects, unselects and activates its items. Items given the
 * same log write into one list, which the test owns and must keep alive as long as they can be
 * called.
 */
#pragma once

#include <string>
#include <vector>

#include "engine/menus/MenuItem.h"

namespace eng::test {

// A menu item of `size`, named `name`, that logs "select NAME", "unselect NAME" and
// "activate NAME".
class LoggingMenuItem : public MenuItem {
  public:
    static LoggingMenuItem* create(const std::string& name, std::vector<std::string>* log,
                                   Size size) {
        auto* item = new LoggingMenuItem;
        // Copies of the name and pointer are captured, since both parameters end with create.
        item->initWithCallback([name, log](Object*) { log->push_back("activate " + name); });
        item->name_ = name;
        item->log_ = log;
        item->setContentSize(size);
        item->setName(name);
        item->autorelease();
        return item;
    }
    void selected() override {
        MenuItem::selected();
        log_->push_back("select " + name_);
    }
    void unselected() override {
        MenuItem::unselected();
        log_->push_back("unselect " + name_);
    }

  private:
    std::string name_;
    std::vector<std::string>* log_ = nullptr;
};

}  // namespace eng::test
