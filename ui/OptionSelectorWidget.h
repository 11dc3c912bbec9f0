#pragma once
// A choice among texts, stepped with two arrow buttons on release; its value label shows the
// chosen text.
#include <string>
#include <vector>

#include "ui/SelectorWidget.h"

class OptionSelectorWidget : public SelectorWidget {
public:
    OptionSelectorWidget(const char* caption, const char* image, ButtonWidget* leftArrow,
                         ButtonWidget* rightArrow, LabelWidget* valueLabel, int x, int y, int w,
                         int h, const float* baseColour, const float* textColour, int capacity);

    // Copies the text into the next free slot; the first one replaces the label's "---".
    // Beyond the capacity nothing is added.
    void AddOption(const char* text);
    void OnMouseDown(int, int) override {}
    void OnMouseUp(int x, int y) override;
    void OnMouseEnter() override { hovered = true; }
    void OnMouseLeave() override { hovered = false; }
    void Draw() override;

    std::vector<std::string> options;
};
