#pragma once
// What a SAX reader told its delegate, as one list of events, with the pieces of one text joined:
// readers may cut character data where they like, but must agree on everything else.
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "engine/SaxParser.h"

class SaxEventLog : public engine::SaxDelegate {
public:
    struct Event {
        char kind;  // 'S' start, 'E' end, 'T' text
        std::string name;
        std::vector<std::pair<std::string, std::string>> attributes;
        std::string text;
        bool operator==(const Event&) const = default;
    };

    std::vector<Event> events;

    void startElement(const std::string& name, const engine::SaxAttributes& attributes) override {
        events.push_back({'S', name, attributes.items, {}});
    }
    void endElement(const std::string& name) override { events.push_back({'E', name, {}, {}}); }
    void text(std::string_view chars) override {
        if (!events.empty() && events.back().kind == 'T')
            events.back().text.append(chars);
        else
            events.push_back({'T', {}, {}, std::string(chars)});
    }

    // One line an event, for a failure message.
    std::string describe() const {
        std::string out;
        for (const Event& e : events) {
            out += e.kind;
            out += ' ';
            out += e.kind == 'T' ? e.text : e.name;
            for (const auto& [k, v] : e.attributes) out += " " + k + "=\"" + v + "\"";
            out += '\n';
        }
        return out;
    }
};
