#pragma once

#include <string>
#include <vector>

namespace eng::test {

// A node of type Base that logs its life-cycle calls as "enter NAME", "appeared NAME",
// "leaving NAME", "exit NAME" and "cleanup NAME".
template <typename Base>
class LifeCycleLogger : public Base {
  public:
    static LifeCycleLogger* create(std::string name, std::vector<std::string>* log) {
        auto* node = new LifeCycleLogger;
        node->init();
        node->name_ = std::move(name);
        node->log_ = log;
        node->autorelease();
        return node;
    }
    void onEnter() override {
        Base::onEnter();
        log_->push_back("enter " + name_);
    }
    void onEnterTransitionDidFinish() override {
        Base::onEnterTransitionDidFinish();
        log_->push_back("appeared " + name_);
    }
    void onExitTransitionDidStart() override {
        log_->push_back("leaving " + name_);
        Base::onExitTransitionDidStart();
    }
    void onExit() override {
        log_->push_back("exit " + name_);
        Base::onExit();
    }
    void cleanup() override {
        log_->push_back("cleanup " + name_);
        Base::cleanup();
    }

  private:
    std::string name_;
    std::vector<std::string>* log_ = nullptr;
};

}  // namespace eng::test
