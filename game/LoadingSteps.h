#pragma once
// The two steps that the loading screens run: the level start with what the selection and
// options menus hold, and the level leave with the button that led to it.

// The loading steps, queued on the loading screens' widgets.
void LoadLevelCallback();
void UnloadLevelCallback();
