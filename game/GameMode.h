#pragma once
// The five game modes, numbered as the level lists and the selection menus number them.

// 0 Battle, 1 Versus, 2 Assault, 3 Story, 4 Survival.
enum GameMode { Battle = 0, Versus = 1, Assault = 2, Story = 3, Survival = 4 };
constexpr int kGameModes = 5;
