#pragma once

// The process's sound output. The front end opens it once; without it (the headless
// runner, a machine with no sound device) every MusicPlayer and Sound stays silent and
// nothing fails. Main thread only.

namespace engine {

class AudioDevice final {
public:
    /// Opens SDL's audio and the mixer (22050 Hz, the music's rate). When that fails
    /// the reason is logged and the game plays on without sound.
    AudioDevice();
    /// Stops the music and closes the mixer.
    ~AudioDevice();
    AudioDevice(const AudioDevice&) = delete;
    AudioDevice& operator=(const AudioDevice&) = delete;

    /// A device is open and music can play.
    static bool isOpen();

    /// Silences everything at once (the app goes to the background) and, with
    /// resume, carries on where it was. Nothing happens while no device is open.
    static void pause();
    static void resume();

private:
    bool opened_ = false;
};

}  // namespace engine
