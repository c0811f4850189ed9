/*
 * Turns the text of a settings file into checked ids and holds the set in use. readAdSettings
 * fetches the text and hands it to parseAdSettings, which parses it and lets readIds test the keys
 * first and the values second. A LoadError or a fault from readIds gives back the complete
 * placeholder set with an error line, so file ids and placeholders are not mixed. Storing the
 * result is a separate step, setConfiguredAdIds.
 */
#include "game/ads/ad_ids.h"

#include <nlohmann/json.hpp>

#include "adnet/ad_unit_id.h"
#include "engine/content/content_files.h"
#include "engine/load_error.h"
#include "engine/scene/json_text.h"

namespace {

// Built on the first call, so it is ready whatever order static objects are initialised in.
AdIds& configured() {
    static AdIds ids = placeholderAdIds();
    return ids;
}

bool hasItsForm(std::string AdIds::*field, const std::string& value) {
    // The application id is the one field with the "~" form; the other four share the "/" form.
    return field == &AdIds::appID ? adnet::isApplicationId(value) : adnet::isAdUnitId(value);
}

const char* formOf(std::string AdIds::*field) {
    return field == &AdIds::appID ? "an application id ca-app-pub-<16 digits>~<10 digits>"
                                  : "an ad unit id ca-app-pub-<16 digits>/<10 digits>";
}

// The ids of a parsed file, or the fault ("<place>: <what>").
std::string readIds(const nlohmann::json& doc, AdIds& ids) {
    if (!doc.is_object()) return "/: expected an object of the five ids";
    // Unknown keys are looked for before missing ones, so a misspelt "bannerId" is reported as
    // "/bannerId: unknown key" and not as "/bannerID: missing".
    for (const auto& [key, value] : doc.items()) {
        if (key == "note") {
            if (!value.is_string()) return "/note: expected a string";
            continue;
        }
        bool known = false;
        for (const auto& [name, field] : kAdIdFields) known = known || key == name;
        if (!known) return "/" + key + ": unknown key";
    }
    for (const auto& [name, field] : kAdIdFields) {
        const std::string place = std::string("/") + name;
        const auto it = doc.find(name);
        if (it == doc.end()) return place + ": missing";
        if (!it->is_string()) return place + ": expected a string";
        const std::string value = it->get<std::string>();
        if (!hasItsForm(field, value))
            return place + ": expected " + formOf(field) + ", not \"" + value + "\"";
        // Fields are filled one at a time, so a fault in a later field leaves `ids` partly
        // written; the caller must drop it when an error is returned.
        ids.*field = value;
    }
    return {};
}

}  // namespace

AdIds placeholderAdIds() {
    // Publisher 0 stands for the game's account, publisher 9 for the network's own
    // sample unit; both are placeholders.
    return {"ca-app-pub-0000000000000000~0000000000", "ca-app-pub-0000000000000000/0000000001",
            "ca-app-pub-0000000000000000/0000000002", "ca-app-pub-0000000000000000/0000000003",
            "ca-app-pub-9999999999999999/0000000000"};
}

AdSettingsRead readAdSettings(const engine::ContentFiles& content, std::string_view path) {
    std::string text;
    try {
        text = content.read(path);
    } catch (const engine::LoadError& e) {
        return {placeholderAdIds(), e.what()};
    }
    return parseAdSettings(text, content.label(path));
}

AdSettingsRead parseAdSettings(std::string_view text, const std::string& label) {
    nlohmann::json doc;
    try {
        // Syntax faults by line and column, as every other content file reports them.
        doc = engine::parseJsonText(text, label);
    } catch (const engine::LoadError& e) {
        return {placeholderAdIds(), e.what()};
    }
    AdIds ids;
    if (std::string error = readIds(doc, ids); !error.empty())
        return {placeholderAdIds(), label + ": " + error};
    return {ids, {}};
}

const AdIds& configuredAdIds() { return configured(); }

// Assigns into the same object, so references handed out by configuredAdIds stay valid and show
// the new ids.
void setConfiguredAdIds(AdIds ids) { configured() = std::move(ids); }
