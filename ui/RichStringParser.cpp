/*
 * Reads markup from left to right in one pass and appends layout objects in reading order. The
 * main loop collects plain text up to a special character, then lends its scanner to the command
 * or script reader, which moves it past the group so that the loop can go on from there. Styles
 * are chained parameter sets with base_ at the root, so a group states only what differs from
 * plain text.
 */
#include "ui/RichStringParser.h"

#include "ui/ImageObject.h"
#include "ui/LineBreakObject.h"
#include "ui/ParameterSet.h"
#include "ui/StringHelpers.h"
#include "ui/StringScanner.h"
#include "ui/TextObject.h"

namespace {

const std::string kSpecials = "_^\\";
const std::string kOpeningBrackets = "[{";
constexpr float kScriptSizeFactor = 0.7f;

}  // namespace

RichStringParser::RichStringParser(ParameterSet* base, const RichNodeMap* nodes)
    : base_(base), nodes_(nodes) {}

std::vector<eng::Ptr<BaseObject>> RichStringParser::parse(const std::string& markup) const {
    std::vector<eng::Ptr<BaseObject>> objects;
    StringScanner scanner(markup);
    std::string text, specials;
    while (true) {
        if (scanner.scanUpToCharactersFromString(kSpecials, &text) && !text.empty())
            objects.emplace_back(TextObject::create(text, base_.get()));
        // Finding no special character ends the loop, as the text before it ran to the end of the
        // markup. In "^_{2}" the run is "^_", which makes a superscript.
        if (!scanner.scanCharactersFromString(kSpecials, &specials)) break;
        // The whole run is consumed; only its first character counts.
        switch (specials[0]) {
            case '\\':
                parseCommand(scanner, objects);
                break;
            case '_':
                parseScripts(scanner, -1, objects);
                break;
            default:
                parseScripts(scanner, +1, objects);
                break;
        }
    }
    return objects;
}

// For "\text[color-red=255]{Hi}" the name is "text", the parameter list "color-red=255" and the
// body "Hi".
void RichStringParser::parseCommand(StringScanner& scanner,
                                    std::vector<eng::Ptr<BaseObject>>& objects) const {
    std::string name;
    // An empty name leaves the bracket to be read as text; no bracket at all makes the rest
    // of the markup the name.
    if (!scanner.scanUpToCharactersFromString(kOpeningBrackets, &name) || scanner.isAtEnd()) return;

    std::string brackets;
    scanner.scanCharactersFromString(kOpeningBrackets, &brackets);
    ParameterSet* parameters = base_.get();
    if (!brackets.empty() && brackets[0] == '[') {
        parameters = parseParameters(scanner, base_.get());
        // Skips whatever stands between "]" and "{", so that it does not become part of the body.
        scanner.scanUpToString("{");
        scanner.scanString("{");
    }

    std::string body;
    scanner.scanUpToString("}", &body);
    scanner.scanString("}");

    BaseObject* object = nullptr;
    if (name == "text")
        object = TextObject::create(body, parameters);
    else if (name == "image")
        object = ImageObject::create(body, parameters);
    else if (name == "node")
        object = NodeObject::create(body, nodes_, parameters);
    else if (name == "br")
        object = LineBreakObject::create(parameters);
    // An unknown name leaves `object` null after its parameters and body have been consumed, so
    // neither shows up as plain text.
    if (object) objects.emplace_back(object);
}

ParameterSet* RichStringParser::parseParameters(StringScanner& scanner,
                                                ParameterSet* enclosing) const {
    std::string list;
    bool any = scanner.scanUpToString("]", &list);
    scanner.scanString("]");
    if (!any) return enclosing;
    // Values are stored as text, whatever they look like. "font-size=30" still hides the base's
    // float, since a getter tries all three maps here before the base, and floatValue reads it as
    // 30.
    ParameterSet* parameters = ParameterSet::createWithBaseSet(enclosing);
    for (const std::string& item : split_string(list, ',')) {
        std::size_t equals = item.find('=');
        // "=5" has no name and is skipped, a bare "x" is stored as its own value, and "a=b=c"
        // splits at the first sign into "a" and "b=c".
        if (equals == 0) continue;
        if (equals == std::string::npos)
            parameters->add(item, item);
        else
            parameters->add(item.substr(0, equals), item.substr(equals + 1));
    }
    return parameters;
}

void RichStringParser::parseScripts(StringScanner& scanner, float baseShift,
                                    std::vector<eng::Ptr<BaseObject>>& objects) const {
    // Anything between the mark and the opening brace is dropped.
    scanner.scanUpToString("{");
    scanner.scanString("{");
    std::string script;
    scanner.scanUpToString("}", &script);
    scanner.scanString("}");
    if (script.empty()) return;
    ParameterSet* parameters = ParameterSet::createWithBaseSet(base_.get());
    parameters->add("base-shift", baseShift);
    // Sized from the plain text style: a base size of 20 gives 14.
    parameters->add("font-size", kScriptSizeFactor * base_->floatValue("font-size", 20));
    TextObject* object = TextObject::create(script, parameters);
    // Together these keep a script in one piece and on the line being filled, so it cannot part
    // from the text it belongs to.
    object->setNoSplit(true);
    object->keepOnLine = true;
    objects.emplace_back(object);
}
