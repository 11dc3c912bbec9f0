/*
 * Steps a selector's choice by its hovered arrows and shows the chosen slot's text on the value
 * label: StepByArrows reads the two hover flags, StepSelection wraps the index within the
 * capacity, and ShowSelected writes the label.
 */
#include "ui/SelectorWidget.h"

#include "ui/ButtonWidget.h"
#include "ui/LabelWidget.h"

int StepSelection(int selected, int capacity, bool left, bool right) {
    if (capacity < 1) return 0;
    // Adding the capacity before the modulo keeps the index from going negative: with capacity 3,
    // index 0 steps left to (0 - 1 + 3) % 3 = 2.
    if (left) selected = (selected - 1 + capacity) % capacity;
    if (right) selected = (selected + 1) % capacity;
    return selected;
}

SelectorWidget::SelectorWidget(ButtonWidget* left, ButtonWidget* right, LabelWidget* label,
                               int newCapacity)
    : leftArrow(left),
      rightArrow(right),
      valueLabel(label),
      capacity(newCapacity > 0 ? newCapacity : 0) {}

void SelectorWidget::ShowSelected(const std::vector<std::string>& names) {
    if (valueLabel && selectedIndex >= 0 && selectedIndex < static_cast<int>(names.size()))
        valueLabel->name = names[static_cast<std::size_t>(selectedIndex)];
}

void SelectorWidget::StepByArrows(const std::vector<std::string>& names) {
    const bool left = leftArrow && leftArrow->hovered;
    const bool right = rightArrow && rightArrow->hovered;
    if (!left && !right) return;
    selectedIndex = StepSelection(selectedIndex, capacity, left, right);
    ShowSelected(names);
}
