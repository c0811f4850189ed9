#pragma once

#include <string>
#include <vector>

#include "engine/reflect.h"
#include "engine/routine.h"

// A component that writes every call it gets into a shared journal, for checking the
// frame order.
class Recorder final : public engine::Component {
    SB_COMPONENT(Recorder)
public:
    static std::vector<std::string>& journal();
    std::string label = "r";
    int pings = 0;

    void onCreate() override { note("create"); }
    void onStart() override { note("start"); }
    void onUpdate() override { note("update"); }
    void onFixedUpdate() override { note("fixed"); }
    void Ping() {
        ++pings;
        note("ping");
    }
    void PingWith(int n) { note("ping" + std::to_string(n)); }
    engine::Routine waitThenPing(float seconds);

private:
    void note(const std::string& what) { journal().push_back(label + ":" + what); }
};

// Entries of the journal that start with `prefix`.
std::vector<std::string> entriesOf(const std::string& label);
