#pragma once
// What both kinds of selector share: a choice among a fixed number of slots, stepped by two
// arrow buttons and shown on a value label. The arrows and the label are widgets of the same
// menu, made with the selector; it only points at them.
#include <string>
#include <vector>

#include "ui/Widget.h"

class ButtonWidget;
class LabelWidget;

class SelectorWidget : public Widget {
public:
    ButtonWidget* leftArrow = nullptr;
    ButtonWidget* rightArrow = nullptr;
    LabelWidget* valueLabel = nullptr;
    int capacity = 0;
    int selectedIndex = 0;
    int count = 0;

protected:
    SelectorWidget(ButtonWidget* leftArrow, ButtonWidget* rightArrow, LabelWidget* valueLabel,
                   int capacity);

    // The value label shows the chosen one of `names`, the texts of the slots.
    void ShowSelected(const std::vector<std::string>& names);
    // One step by whichever arrow is under the pointer, then the choice shown; nothing when
    // neither is.
    void StepByArrows(const std::vector<std::string>& names);
};

// One step of a selector by its arrows' hover flags: left first, then right, each wrapping
// around the capacity.
int StepSelection(int selected, int capacity, bool left, bool right);
