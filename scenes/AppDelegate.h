#pragma once

#include <cstdint>
#include <string>

// The game's side of the application's life: the host creates one delegate when it starts the
// module and tells it when the application has launched, gone to the background or come back.
// It starts the first scene, schedules the "full" notifications when the player leaves, stops
// and restarts the frame loop and the music, and keeps the device parameter that every
// game-server request carries. Main thread only.
class AppDelegate {
public:
    // The frame interval the launch asks for.
    static constexpr double kFrameInterval = 1.0 / 60.0;

    // The newest delegate becomes the live one; destroying it clears that.
    AppDelegate();
    virtual ~AppDelegate();
    AppDelegate(const AppDelegate&) = delete;
    AppDelegate& operator=(const AppDelegate&) = delete;

    // The live delegate, or null.
    static AppDelegate* getInstance();

    // Statistics off, 1/60 s frames, the splash as first scene. True: the launch succeeded.
    virtual bool applicationDidFinishLaunching();
    // Schedules the full-energy and full-stamina notifications, stops the frame loop and pauses
    // the music; sound effects go on.
    virtual void applicationDidEnterBackground();
    // Restarts the frame loop; resumes the music when the music setting allows (unset: on) and
    // the sound effects when the player has stored the sound on (unset: off).
    virtual void applicationWillEnterForeground();

    // The enciphered device parameter, kept where the request operations read it. The start
    // scene writes it each time it opens; it is never logged.
    static void setParamDevice(const std::string& device);
    static const std::string& getParamDevice();

    // Passes a change of the unread news count to the main scene's badge; does nothing while
    // another scene runs.
    static void setNewsBadge(int32_t delta);
};
