/*
 * Gives Recorder its reflection table, the journal that all recorders share, a routine to test
 * waits with, and the filter that picks one label's entries.
 */
#include "recorder.h"

SB_REGISTER(Recorder)
void Recorder::describe(engine::Reflect<Recorder>& r) {
    r.field("label", &Recorder::label)
        .field("pings", &Recorder::pings)
        .method("Ping", &Recorder::Ping)
        .method("PingWith", &Recorder::PingWith);
}

std::vector<std::string>& Recorder::journal() {
    // Outlives every component, so entries stay readable after their recorder is destroyed.
    static std::vector<std::string> j;
    return j;
}

engine::Routine Recorder::waitThenPing(float seconds) {
    note("routine-begin");
    co_await engine::waitSeconds(seconds);
    Ping();
}

std::vector<std::string> entriesOf(const std::string& label) {
    std::vector<std::string> out;
    // The colon ends the label, so "a" does not match entries of "added".
    for (auto& e : Recorder::journal())
        if (e.rfind(label + ":", 0) == 0) out.push_back(e.substr(label.size() + 1));
    return out;
}
