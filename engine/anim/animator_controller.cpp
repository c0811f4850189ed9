/*
 * Turns a controller's JSON into checked data linked by index, and shares one immutable result per
 * content root and path. The free read functions each build one struct from one node and report a
 * bad value through that node. ControllerReader calls them in dependency order: parameters and
 * clips come first, then the states that name clips, then the entry and the transitions, which
 * look up finished states and parameters. Names of clips, states and parameters become indices
 * here, so a reference that resolves to nothing stops the load. The cached entry point wraps the
 * plain load with a map that lives as long as the process.
 */
#include "engine/anim/animator_controller.h"

#include <algorithm>
#include <limits>
#include <map>

#include "engine/content/content_files.h"
#include "engine/scene/json_text.h"
#include "engine/tiled/json_reader.h"

namespace engine {

namespace {

// Upper bound for event arguments as well as frames: both are range-checked as wide integers
// before the cast to 32 bits, so the cast loses nothing.
constexpr std::int64_t kMaxFrame = std::numeric_limits<std::int32_t>::max();

struct PropertyName {
    const char* name;
    AnimProperty property;
};
constexpr PropertyName kProperties[] = {
    {"frame", AnimProperty::Frame},     {"position", AnimProperty::Position},
    {"enabled", AnimProperty::Enabled}, {"trigger", AnimProperty::Trigger},
    {"active", AnimProperty::Active},
};

// Needs clip.length already set, which is why readClip reads the length before tracks and events.
float readTime(const JsonAt& node, const AnimClip& clip) {
    JsonAt t = node["t"];
    // Compared as stored: a key written at the clip's length ("0.9") is inside it.
    const float time = static_cast<float>(t.number());
    // Both ends count as inside. With a length of 0.9 stored as the float 0.89999998, a key time
    // kept as the double 0.9 would compare as later and be refused; float against float is equal
    // and passes.
    if (time < 0.0f || time > clip.length)
        t.fail("time " + std::to_string(time) + " is outside the clip (0.." +
               std::to_string(clip.length) + ")");
    return time;
}

AnimKey readKey(const JsonAt& node, AnimProperty property, const AnimClip& clip) {
    node.expectObject();
    AnimKey key;
    key.time = readTime(node, clip);
    JsonAt value = node["value"];
    // Fills just the member that belongs to the property; the others keep their defaults, so a
    // reader of the key has to look at the track's property first.
    switch (property) {
        case AnimProperty::Frame:
            key.frame = static_cast<std::int32_t>(value.integer(0, kMaxFrame));
            break;
        case AnimProperty::Position:
            if (value.size() != 2) value.fail("expected [x, y]");
            key.position = {static_cast<float>(value[0].number()),
                            static_cast<float>(value[1].number())};
            break;
        case AnimProperty::Enabled:
        case AnimProperty::Trigger:
        case AnimProperty::Active:
            key.flag = value.boolean();
            break;
    }
    return key;
}

AnimTrack readTrack(const JsonAt& node, const AnimClip& clip) {
    node.expectObject();
    AnimTrack track;
    track.target = node.stringOr("target", "");
    JsonAt property = node["property"];
    auto known = std::find_if(std::begin(kProperties), std::end(kProperties),
                              [&](const PropertyName& p) { return property.string() == p.name; });
    if (known == std::end(kProperties))
        property.fail("unknown property \"" + property.string() +
                      "\" (frame, position, enabled, trigger or active)");
    track.property = known->property;
    // The target is read before the property so that this pair can be checked here; the other
    // properties accept an empty target.
    if (track.property == AnimProperty::Active && track.target.empty())
        property.fail("\"active\" needs a child target: the animator cannot switch its own entity");
    JsonAt keys = node["keys"];
    if (keys.size() == 0) keys.fail("a track needs at least one key");
    for (std::size_t i = 0; i < keys.size(); ++i) {
        track.keys.push_back(readKey(keys[i], track.property, clip));
        // Keys are checked, not sorted. Equal times pass: 0.2, 0.5, 0.5 is accepted, while 0.5,
        // 0.2 fails at the second key.
        if (i > 0 && track.keys[i].time < track.keys[i - 1].time)
            keys[i]["t"].fail("keys must be in time order");
    }
    return track;
}

AnimEvent readEvent(const JsonAt& node, const AnimClip& clip) {
    node.expectObject();
    AnimEvent event;
    event.time = readTime(node, clip);
    event.method = node["method"].string();
    event.component = node.stringOr("component", "");
    // Without "arg" the argument stays nullopt, which keeps "no argument" distinct from an
    // argument of 0.
    if (auto arg = node.find("arg"))
        event.argument = static_cast<std::int32_t>(
            arg->integer(std::numeric_limits<std::int32_t>::min(), kMaxFrame));
    return event;
}

AnimClip readClip(const std::string& name, const JsonAt& node) {
    node.expectObject();
    AnimClip clip;
    clip.name = name;
    JsonAt length = node["length"];
    clip.length = static_cast<float>(length.number());
    // Tested after narrowing to float, so a tiny length such as 1e-50, which becomes 0, is refused
    // too.
    if (!(clip.length > 0.0f)) length.fail("a clip's length must be above 0 seconds");
    clip.loop = node.booleanOr("loop", false);
    if (auto tracks = node.find("tracks"))
        for (std::size_t i = 0; i < tracks->size(); ++i)
            clip.tracks.push_back(readTrack((*tracks)[i], clip));
    if (auto events = node.find("events")) {
        for (std::size_t i = 0; i < events->size(); ++i)
            clip.events.push_back(readEvent((*events)[i], clip));
        // Unlike keys, events may be written in any order. The sort is stable, so events at the
        // same time keep their order from the file.
        std::stable_sort(clip.events.begin(), clip.events.end(),
                         [](const AnimEvent& a, const AnimEvent& b) { return a.time < b.time; });
    }
    return clip;
}

AnimParamDecl readParameter(const std::string& name, const JsonAt& node) {
    node.expectObject();
    AnimParamDecl decl;
    decl.name = name;
    JsonAt type = node["type"];
    if (type.string() == "float") {
        decl.type = AnimParamType::Float;
        // Read for floats alone; a "default" on a trigger is ignored.
        decl.defaultValue = static_cast<float>(node.numberOr("default", 0.0));
    } else if (type.string() == "trigger") {
        decl.type = AnimParamType::Trigger;
    } else {
        type.fail("unknown parameter type \"" + type.string() + "\" (float or trigger)");
    }
    return decl;
}

class ControllerReader {
public:
    // Fills c_ step by step from root_; the read helpers below rely on what earlier steps have
    // already put there.
    ControllerReader(std::filesystem::path file, const nlohmann::json& doc)
        : file_(std::move(file)), root_(file_, doc) {
        // Copied from the member, because the parameter was moved from in the initialiser list.
        c_.file = file_;
    }

    // Call once per reader: the result is moved out of c_ at the end.
    AnimatorController read() {
        root_.expectObject();
        if (auto params = root_.find("parameters")) {
            params->expectObject();
            // nlohmann::json keeps object members sorted by key, so parameters, clips and states
            // are numbered by name, not by place in the file: "walk" written before "idle" still
            // gives idle 0 and walk 1. Transitions are an array and keep their written order,
            // which decides their priority.
            for (auto& [name, value] : params->json().items())
                c_.parameters.push_back(readParameter(name, (*params)[name]));
        }
        std::map<std::string, int> clipIndex;
        if (auto clips = root_.find("clips")) {
            clips->expectObject();
            for (auto& [name, value] : clips->json().items()) {
                // The size before the push is the index the clip is about to get.
                clipIndex[name] = static_cast<int>(c_.clips.size());
                c_.clips.push_back(readClip(name, (*clips)[name]));
            }
        }
        JsonAt states = root_["states"];
        states.expectObject();
        if (states.json().empty()) states.fail("a controller needs at least one state");
        for (auto& [name, value] : states.json().items())
            c_.states.push_back(readState(name, states[name], clipIndex));
        JsonAt entry = root_["entry"];
        // Must follow the loop over states, since findState searches the list that loop fills.
        c_.entryState = c_.findState(entry.string());
        if (c_.entryState < 0) entry.fail("unknown state \"" + entry.string() + "\"");
        if (auto transitions = root_.find("transitions"))
            for (std::size_t i = 0; i < transitions->size(); ++i)
                c_.transitions.push_back(readTransition((*transitions)[i]));
        // Looks at every clip, including those no state uses, so a single event or position track
        // makes this false for the whole controller. With no clips, or clips without tracks and
        // events, it is true.
        c_.looksOnly = std::all_of(c_.clips.begin(), c_.clips.end(), [](const AnimClip& clip) {
            return clip.events.empty() &&
                   std::all_of(clip.tracks.begin(), clip.tracks.end(), [](const AnimTrack& t) {
                       return t.property == AnimProperty::Frame;
                   });
        });
        // The move is needed because c_ is a member: a plain return would copy every clip and key.
        return std::move(c_);
    }

private:
    AnimState readState(const std::string& name, const JsonAt& node,
                        const std::map<std::string, int>& clips) {
        node.expectObject();
        AnimState state;
        state.name = name;
        // A state without "clip" keeps index -1 and just waits; a clip that is named but unknown
        // is a fault.
        if (auto clip = node.find("clip")) {
            auto it = clips.find(clip->string());
            if (it == clips.end()) clip->fail("unknown clip \"" + clip->string() + "\"");
            state.clip = it->second;
        }
        if (auto speed = node.find("speed")) {
            state.speed = static_cast<float>(speed->number());
            if (state.speed < 0.0f) speed->fail("a state's speed must be 0 or more");
        }
        return state;
    }

    int stateIndex(const JsonAt& name) const {
        int index = c_.findState(name.string());
        if (index < 0) name.fail("unknown state \"" + name.string() + "\"");
        return index;
    }

    AnimCondition readCondition(const JsonAt& node) const {
        node.expectObject();
        AnimCondition cond;
        JsonAt param = node["param"];
        cond.param = c_.findParameter(param.string());
        if (cond.param < 0) param.fail("unknown parameter \"" + param.string() + "\"");
        const AnimParamDecl& decl = c_.parameters[cond.param];
        bool greater = node.has("greater"), less = node.has("less");
        if (decl.type == AnimParamType::Trigger) {
            if (greater || less) node.fail("trigger \"" + decl.name + "\" takes no comparison");
            cond.compare = AnimCompare::TriggerSet;
            return cond;
        }
        // Equal means both or neither were given. {"greater": 1} passes; {} and {"greater": 1,
        // "less": 3} fail, so a range takes two conditions on the same parameter.
        if (greater == less)
            node.fail("float \"" + decl.name + "\" needs one of \"greater\" or \"less\"");
        cond.compare = greater ? AnimCompare::Greater : AnimCompare::Less;
        cond.threshold = static_cast<float>(node[greater ? "greater" : "less"].number());
        return cond;
    }

    AnimTransition readTransition(const JsonAt& node) const {
        node.expectObject();
        AnimTransition t;
        JsonAt from = node["from"];
        // "*" is tested before the name lookup, so it means any state even if a state carries that
        // name.
        t.from = from.string() == "*" ? -1 : stateIndex(from);
        t.to = stateIndex(node["to"]);
        t.exitTime = node.booleanOr("exitTime", false);
        if (auto conditions = node.find("conditions"))
            for (std::size_t i = 0; i < conditions->size(); ++i)
                t.conditions.push_back(readCondition((*conditions)[i]));
        // An empty condition list holds trivially, so without exitTime such a transition would be
        // taken as soon as it was checked.
        if (!t.exitTime && t.conditions.empty())
            node.fail("a transition needs conditions or \"exitTime\": true");
        return t;
    }

    // Must stay declared before root_, which is constructed from it; members are initialised in
    // declaration order.
    std::filesystem::path file_;  ///< what root_ names in faults
    JsonAt root_;
    AnimatorController c_;
};

}  // namespace

// Linear search giving the index that conditions store, or -1, which readCondition turns into a
// fault.
int AnimatorController::findParameter(std::string_view name) const {
    for (std::size_t i = 0; i < parameters.size(); ++i)
        if (parameters[i].name == name) return static_cast<int>(i);
    return -1;
}

int AnimatorController::findState(std::string_view name) const {
    for (std::size_t i = 0; i < states.size(); ++i)
        if (states[i].name == name) return static_cast<int>(i);
    return -1;
}

std::shared_ptr<const AnimatorController> AnimatorController::load(const ContentFiles& content,
                                                                   std::string_view path) {
    const nlohmann::json doc = readJsonFile(content, path);
    // The reader is a temporary that works on doc, and read() returns an object of its own, so
    // both may go once this statement and the function end.
    return std::make_shared<const AnimatorController>(
        ControllerReader(content.label(path), doc).read());
}

std::shared_ptr<const AnimatorController> AnimatorController::cached(const ContentFiles& content,
                                                                     std::string_view path) {
    // Keyed by plain strings: comparing file system paths splits them into parts each time.
    // A root spelled two ways only loads its controllers twice.
    static std::map<std::string, std::shared_ptr<const AnimatorController>, std::less<>> cache;
    // Appending an empty part ends the root with one separator, whether or not it had one:
    // "/data/content" and "/data/content/" both give "/data/content/anim/hero.json" for
    // "anim/hero.json".
    std::string key = (content.root() / "").native();
    key += path;
    if (auto it = cache.find(key); it != cache.end()) return it->second;
    // A throw leaves before the emplace, so a failed load is not remembered and the next call
    // reads the file again. A successful entry stays, so later edits to the file go unseen by this
    // process.
    auto loaded = load(content, path);
    cache.emplace(std::move(key), loaded);
    return loaded;
}

}  // namespace engine
