#include "game/Application.h"

// One thread runs everything: start-up, the frames, then shutdown. The running flag is
// read only at the top of a frame, so a frame that clears it still runs to its end.
void UpdateAndDrawFrame() {
    application.PumpMessages();
    application.UpdateTimer();
    application.PollInput();
    application.UpdateAndDrawWorld();
    application.DrawInterface();
}

void RunFrame() {
    UpdateAndDrawFrame();
    application.SwapBuffers();
}

int GameMain() {
    application.Init();
    while (application.IsRunning()) RunFrame();
    application.Shutdown();
    return 0;
}
