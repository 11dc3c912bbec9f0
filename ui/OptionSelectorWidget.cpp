/*
 * Holds option texts in slots sized once to the capacity. It shows the first added option at once
 * through the selector base and steps the choice on mouse release using the base's arrow handling.
 * It draws the widget and then its caption above, centred on x.
 */
#include "ui/OptionSelectorWidget.h"

OptionSelectorWidget::OptionSelectorWidget(const char* caption, const char* image,
                                           ButtonWidget* left, ButtonWidget* right,
                                           LabelWidget* label, int newX, int newY, int newW,
                                           int newH, const float* baseColour, const float* textC,
                                           int newCapacity)
    : SelectorWidget(left, right, label, newCapacity) {
    Init(caption, image, newX, newY, newW, newH, baseColour, textC, baseColour, false, false);
    options.resize(static_cast<std::size_t>(capacity));
}

void OptionSelectorWidget::AddOption(const char* text) {
    if (count >= capacity) return;
    options[static_cast<std::size_t>(count)] = text ? text : "";
    ++count;
    if (count == 1) ShowSelected(options);
}

void OptionSelectorWidget::OnMouseUp(int, int) {
    StepByArrows(options);
}

void OptionSelectorWidget::Draw() {
    if (!visible) return;
    Widget::Draw();
    const float length = static_cast<float>(name.size());
    // The caption is shifted 6 pixels per character to the left of x; a 10-character name starts
    // 60 pixels left. h/2 uses integer division, so for h = 25 the caption sits 22 pixels above y.
    PrintText(0, x - length * 6.0f, y - static_cast<float>(h / 2) - 10.0f, textColour, name);
}
