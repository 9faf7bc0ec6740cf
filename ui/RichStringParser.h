#pragma once

#include <string>
#include <vector>

#include "engine/core/Ptr.h"
#include "ui/BaseObject.h"
#include "ui/NodeObject.h"

class ParameterSet;
class StringScanner;

// Turns rich-text markup into layout objects. Plain text becomes text objects in the base
// style; "\name[key=value,...]{body}" makes a command ("text", "image", "node", "br"), and
// "_{...}" / "^{...}" make subscripts and superscripts. There is no escape: the backslash,
// "_" and "^" never show as text. Unknown commands are dropped and unterminated groups take
// the rest of the markup.
class RichStringParser {
  public:
    // `base` gives the style of plain text and the defaults of every command; `nodes` (may be
    // null) supplies the nodes of the "node" command.
    RichStringParser(ParameterSet* base, const RichNodeMap* nodes);

    [[nodiscard]] std::vector<eng::Ptr<BaseObject>> parse(const std::string& markup) const;

  private:
    void parseCommand(StringScanner& scanner, std::vector<eng::Ptr<BaseObject>>& objects) const;
    // The set for one command: a new set on top of `enclosing`, or `enclosing` itself for "[]".
    ParameterSet* parseParameters(StringScanner& scanner, ParameterSet* enclosing) const;
    void parseScripts(StringScanner& scanner, float baseShift,
                      std::vector<eng::Ptr<BaseObject>>& objects) const;

    eng::Ptr<ParameterSet> base_;
    const RichNodeMap* nodes_;
};
