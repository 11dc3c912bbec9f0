/*
 * A clickable box that draws either a textured body over a dropped shadow or a plain outline, and
 * centres its name on it. The mouse callbacks only set the press offset and the hover state, and
 * Draw reads them each frame. Pressing shifts the body and text by kPressOffset. Entering switches
 * to the hover colour unless the button pulses, and leaving restores the normal colour and the mid
 * pulse value.
 */
#include "ui/ButtonWidget.h"

#include <vector>

#include "ui/MenuCanvas.h"

namespace {
// How far a pressed button moves towards its shadow, and where the shadow lies.
constexpr int kPressOffset = 4;
constexpr float kShadowDx = -10.0f;
constexpr float kShadowDy = 10.0f;
constexpr float kShadowAlpha = 0.6f;
}  // namespace

ButtonWidget::ButtonWidget(const char* text, const char* image, int newX, int newY, int newW,
                           int newH, const float* normal, const float* textC, const float* hover,
                           bool newPulse, bool colourKey) {
    Init(text, image, newX, newY, newW, newH, normal, textC, hover, newPulse, colourKey);
}

void ButtonWidget::OnMouseDown(int, int) {
    pressX = kPressOffset;
    pressY = kPressOffset;
}

void ButtonWidget::OnMouseUp(int, int) {
    pressX = 0;
    pressY = 0;
}

void ButtonWidget::OnMouseEnter() {
    hovered = true;
    if (!pulse) CopyColour(currentColour, hoverColour);
}

void ButtonWidget::OnMouseLeave() {
    hovered = false;
    pressX = 0;
    pressY = 0;
    // The pulse restarts from half its maximum, so every new hover begins its pulse from the same
    // level.
    pulseValue = pulseMaximum / 2.0f;
    CopyColour(currentColour, normalColour);
}

// A button's pulse turns at half its colour.
void ButtonWidget::UpdatePulse() {
    StepPulse(pulseValue, pulseSpeed, pulseMaximum, pulseMaximum / 2.0f);
}

void ButtonWidget::DrawBody() {
    if (texture != 0) {
        const float shadow[4] = {0, 0, 0, kShadowAlpha * currentColour[3]};
        DrawBodyQuad(kShadowDx, kShadowDy, 0.0f, shadow);
        // The body moves left by pressX and down by pressY. A press of 4 puts it at (-4, 4),
        // partway towards the shadow at (-10, 10).
        DrawBodyQuad(static_cast<float>(-pressX), static_cast<float>(pressY), 0.05f, currentColour);
        return;
    }
    const float halfW = w / 2.0f;
    const float halfH = h / 2.0f;
    // Without a texture the outline is a strip of five points, with the first corner repeated to
    // close the rectangle.
    const std::vector<CanvasVertex> outline = {
        {x - halfW, y - halfH, 0, 0}, {x - halfW, y + halfH, 0, 0}, {x + halfW, y + halfH, 0, 0},
        {x + halfW, y - halfH, 0, 0}, {x - halfW, y - halfH, 0, 0},
    };
    GetMenuCanvas().DrawLineStrip(outline, 0.0f, currentColour);
}

void ButtonWidget::Draw() {
    if (!visible) return;
    if (hovered && pulse) UpdatePulse();
    DrawBody();
    const float length = static_cast<float>(name.size());
    // Text takes the current colour only for a hovered button with no texture, where the outline
    // alone would not show the hover. Otherwise it uses the text colour.
    const float* colour = hovered && texture == 0 ? currentColour : textColour;
    // Text starts six units left of centre for each character of the name, so a 10-character name
    // starts 60 left of x. It moves with the press like the body does.
    PrintText(0, x - pressX - length * 6.0f, y + pressY + 5.0f, colour, name);
}
