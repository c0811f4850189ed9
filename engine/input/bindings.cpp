/*
 * Keeps one key and one pad button per action in two arrays that share their index with kActions
 * and kDefaults. The default second keys are not stored: hasSecondKeys works out from the current
 * keys whether one still counts, and actionOf adds it to the lookup. Both bind and load test codes
 * through refusal, but bind tests before it writes, while load writes a device's whole set first
 * and then tests it. Codes are plain ints, so each one means something only together with its
 * Device.
 */
#include "engine/input/bindings.h"

#include <algorithm>

#include "engine/input.h"
#include "engine/log.h"
#include "engine/store.h"

namespace engine {

namespace {
struct DefaultBinding {
    SDL_Scancode key;
    SDL_Scancode secondKey;  // kept while the action has its default key
    SDL_GameControllerButton pad;
    std::string_view button;  // the virtual button it presses; empty for the moves
};
// In the order of InputBindings::kActions.
constexpr DefaultBinding kDefaults[] = {
    {SDL_SCANCODE_LEFT, SDL_SCANCODE_A, SDL_CONTROLLER_BUTTON_DPAD_LEFT, ""},
    {SDL_SCANCODE_RIGHT, SDL_SCANCODE_D, SDL_CONTROLLER_BUTTON_DPAD_RIGHT, ""},
    {SDL_SCANCODE_SPACE, SDL_SCANCODE_UNKNOWN, SDL_CONTROLLER_BUTTON_A, kJumpButton},
    {SDL_SCANCODE_J, SDL_SCANCODE_X, SDL_CONTROLLER_BUTTON_X, kSwordButton},
    {SDL_SCANCODE_K, SDL_SCANCODE_C, SDL_CONTROLLER_BUTTON_B, kBowButton},
    {SDL_SCANCODE_ESCAPE, SDL_SCANCODE_BACKSPACE, SDL_CONTROLLER_BUTTON_START, kBackButton},
    {SDL_SCANCODE_H, SDL_SCANCODE_UNKNOWN, SDL_CONTROLLER_BUTTON_Y, kRewardHealthButton},
    {SDL_SCANCODE_R, SDL_SCANCODE_UNKNOWN, SDL_CONTROLLER_BUTTON_RIGHTSHOULDER, kRewardBowButton},
};
// Row i is read for kActions[i], so an action added without a row stops the build; a wrong order
// would not.
static_assert(std::size(kDefaults) == InputBindings::kActions.size());

// Keys the menus and the window keep whatever the bindings say.
constexpr SDL_Scancode kReservedKeys[] = {
    SDL_SCANCODE_RETURN, SDL_SCANCODE_KP_ENTER, SDL_SCANCODE_UP, SDL_SCANCODE_DOWN,
    SDL_SCANCODE_F1,     SDL_SCANCODE_F5,       SDL_SCANCODE_F11};
constexpr SDL_GameControllerButton kReservedPads[] = {
    SDL_CONTROLLER_BUTTON_DPAD_UP, SDL_CONTROLLER_BUTTON_DPAD_DOWN, SDL_CONTROLLER_BUTTON_GUIDE};

struct PadName {
    SDL_GameControllerButton button;
    const char* name;
};
constexpr PadName kPadNames[] = {
    {SDL_CONTROLLER_BUTTON_A, "A"},
    {SDL_CONTROLLER_BUTTON_B, "B"},
    {SDL_CONTROLLER_BUTTON_X, "X"},
    {SDL_CONTROLLER_BUTTON_Y, "Y"},
    {SDL_CONTROLLER_BUTTON_BACK, "Back"},
    {SDL_CONTROLLER_BUTTON_GUIDE, "Guide"},
    {SDL_CONTROLLER_BUTTON_START, "Start"},
    {SDL_CONTROLLER_BUTTON_LEFTSTICK, "Left stick"},
    {SDL_CONTROLLER_BUTTON_RIGHTSTICK, "Right stick"},
    {SDL_CONTROLLER_BUTTON_LEFTSHOULDER, "LB"},
    {SDL_CONTROLLER_BUTTON_RIGHTSHOULDER, "RB"},
    {SDL_CONTROLLER_BUTTON_DPAD_UP, "D-pad up"},
    {SDL_CONTROLLER_BUTTON_DPAD_DOWN, "D-pad down"},
    {SDL_CONTROLLER_BUTTON_DPAD_LEFT, "D-pad left"},
    {SDL_CONTROLLER_BUTTON_DPAD_RIGHT, "D-pad right"},
    {SDL_CONTROLLER_BUTTON_MISC1, "Share"},
    {SDL_CONTROLLER_BUTTON_PADDLE1, "Paddle 1"},
    {SDL_CONTROLLER_BUTTON_PADDLE2, "Paddle 2"},
    {SDL_CONTROLLER_BUTTON_PADDLE3, "Paddle 3"},
    {SDL_CONTROLLER_BUTTON_PADDLE4, "Paddle 4"},
    {SDL_CONTROLLER_BUTTON_TOUCHPAD, "Touchpad"},
};

// A key in SDL's range but without a name is refused too, as there would be nothing to print for
// it.
bool validCode(InputBindings::Device device, int code) {
    if (device == InputBindings::Device::Pad)
        return code > SDL_CONTROLLER_BUTTON_INVALID && code < SDL_CONTROLLER_BUTTON_MAX;
    return code > SDL_SCANCODE_UNKNOWN && code < SDL_NUM_SCANCODES &&
           SDL_GetScancodeName(static_cast<SDL_Scancode>(code))[0] != '\0';
}
}  // namespace

InputBindings::InputBindings() { resetToDefaults(); }

// Second keys need no reset of their own, since they count again once the first keys are back at
// their defaults.
void InputBindings::resetToDefaults() {
    for (std::size_t i = 0; i < kActions.size(); ++i) {
        keys_[i] = kDefaults[i].key;
        pads_[i] = kDefaults[i].pad;
    }
}

int InputBindings::indexOf(std::string_view action) {
    const auto it = std::find(kActions.begin(), kActions.end(), action);
    return it == kActions.end() ? -1 : static_cast<int>(it - kActions.begin());
}

int InputBindings::code(std::string_view action, Device device) const {
    const int i = indexOf(action);
    if (i < 0) return -1;
    return device == Device::Keyboard ? keys_[i] : pads_[i];
}

// For example, with Left moved to another key, A becomes free and Jump can take it. When Left then
// returns to its default, A is found in keys_ and stays with Jump alone, so it does not act as
// both.
bool InputBindings::hasSecondKeys(int action) const {
    const SDL_Scancode second = kDefaults[action].secondKey;
    // A second key another action took as its own belongs to that one.
    return second != SDL_SCANCODE_UNKNOWN && keys_[action] == kDefaults[action].key &&
           std::find(keys_.begin(), keys_.end(), static_cast<int>(second)) == keys_.end();
}

// The first match in kActions order is returned. With the defaults, the X key is no first key but
// is Sword's second, so it gives Sword; pads have no second buttons.
std::optional<std::string_view> InputBindings::actionOf(Device device, int code) const {
    for (std::size_t i = 0; i < kActions.size(); ++i) {
        const int a = static_cast<int>(i);
        if (device == Device::Pad
                ? pads_[i] == code
                : keys_[i] == code || (hasSecondKeys(a) && kDefaults[i].secondKey == code))
            return kActions[i];
    }
    return std::nullopt;
}

// An unknown action and a move both come back empty, so the result cannot tell them apart.
std::string_view InputBindings::buttonOf(std::string_view action) {
    const int i = indexOf(action);
    return i < 0 ? std::string_view() : kDefaults[i].button;
}

std::optional<std::string> InputBindings::refusal(int action, Device device, int code) const {
    if (!validCode(device, code)) return "That is no key or button";
    const std::string name = codeName(device, code);
    const bool reserved = device == Device::Pad
                              ? std::find(std::begin(kReservedPads), std::end(kReservedPads),
                                          code) != std::end(kReservedPads)
                              : std::find(std::begin(kReservedKeys), std::end(kReservedKeys),
                                          code) != std::end(kReservedKeys);
    if (reserved) return name + " is kept for the menus";
    // A code the action itself already has passes, its second key included: Left may take A, and
    // the left arrow then stops acting as Left because the key is no longer the default.
    const auto other = actionOf(device, code);
    if (other && *other != kActions[action])
        return name + " is already bound to " + std::string(*other);
    return std::nullopt;
}

std::optional<std::string> InputBindings::bind(std::string_view action, Device device, int code) {
    const int i = indexOf(action);
    if (i < 0) return "No action " + std::string(action);
    // Swapping two keys takes three calls, since each code must be free when it is bound: move one
    // action to a spare key first.
    if (auto why = refusal(i, device, code)) return why;
    (device == Device::Keyboard ? keys_ : pads_)[i] = code;
    return std::nullopt;
}

std::string InputBindings::codeName(Device device, int code) {
    if (device == Device::Keyboard) {
        if (!validCode(device, code)) return "?";
        return SDL_GetScancodeName(static_cast<SDL_Scancode>(code));
    }
    for (const PadName& p : kPadNames)
        if (p.button == code) return p.name;
    return "?";
}

std::string InputBindings::storeKey(std::string_view action, Device device) {
    return "Bind." + std::string(action) + (device == Device::Keyboard ? ".Key" : ".Pad");
}

void InputBindings::load(const Store& store) {
    for (const Device device : {Device::Keyboard, Device::Pad}) {
        auto& codes = device == Device::Keyboard ? keys_ : pads_;
        for (std::size_t i = 0; i < kActions.size(); ++i)
            codes[i] = store.getInt(storeKey(kActions[i], device), codes[i]);
        // The set is checked whole, since a swap of two keys passes through a clash.
        for (std::size_t i = 0; i < kActions.size(); ++i) {
            // With all codes in place, an earlier action's second key that a later one stored as
            // its own is no clash: Left on its default and Jump on A both pass.
            const auto why = refusal(static_cast<int>(i), device, codes[i]);
            if (!why) continue;
            log("Stored " + storeKey(kActions[i], device) + " = " + std::to_string(codes[i]) +
                " ignored (" + *why + "): the defaults are used");
            // The device's whole set goes back, since resetting one entry could make a new clash:
            // with a bad Jump and Sword stored on Space, Jump's default would collide. The other
            // device is unaffected.
            for (std::size_t j = 0; j < kActions.size(); ++j)
                codes[j] = device == Device::Keyboard ? static_cast<int>(kDefaults[j].key)
                                                      : static_cast<int>(kDefaults[j].pad);
            break;
        }
    }
}

// The names come from kActions itself, so code never returns -1 here.
void InputBindings::save(Store& store) const {
    for (const Device device : {Device::Keyboard, Device::Pad})
        for (std::string_view action : kActions)
            store.setInt(storeKey(action, device), code(action, device));
}

}  // namespace engine
