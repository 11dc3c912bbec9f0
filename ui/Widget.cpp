/*
 * Sets up a widget's rectangle, colours and texture, draws its body as one textured quad on the
 * menu canvas, prints its text through its menu system, and runs the hover pulse that scales the
 * current colour.
 */
#include "ui/Widget.h"

#include "ui/MenuCanvas.h"
#include "ui/MenuSystem.h"

void CopyColour(float target[4], const float* source) {
    if (!source) return;
    for (int i = 0; i < 4; ++i) target[i] = source[i];
}

void Widget::Init(const char* newName, const char* image, int newX, int newY, int newW, int newH,
                  const float* normal, const float* text, const float* hover, bool newPulse,
                  bool colourKey) {
    name = newName ? newName : "";
    x = newX;
    y = newY;
    w = newW;
    h = newH;
    CopyColour(normalColour, normal);
    CopyColour(hoverColour, hover);
    CopyColour(textColour, text);
    // Copied from normalColour after that is filled, so a null `normal` leaves the current colour
    // at whatever the normal colour already held.
    CopyColour(currentColour, normalColour);
    pulse = newPulse;
    texture = 0;
    // A null or empty image name asks the canvas for nothing and leaves texture 0.
    if (image && image[0] != '\0') texture = GetMenuCanvas().LoadTexture(image, colourKey);
    font = 0;
}

void Widget::DrawBodyQuad(float dx, float dy, float depth, const float colour[4]) const {
    const float halfW = w / 2.0f;
    const float halfH = h / 2.0f;
    CanvasQuad quad;
    // The v coordinate is 1 on the low-y edge and 0 on the high one; this flip keeps the picture
    // upright.
    quad.corners[0] = {x - halfW + dx, y - halfH + dy, 0, 1};
    quad.corners[1] = {x - halfW + dx, y + halfH + dy, 0, 0};
    quad.corners[2] = {x + halfW + dx, y + halfH + dy, 1, 0};
    quad.corners[3] = {x + halfW + dx, y - halfH + dy, 1, 1};
    quad.depth = depth;
    CopyColour(quad.colour, colour);
    quad.texture = texture;
    GetMenuCanvas().DrawQuad(quad);
}

void Widget::PrintText(int fontIndex, float px, float py, const float rgb[3],
                       const std::string& text) const {
    if (!menus) return;
    if (outlinedText)
        menus->PrintOutlinedText2D(fontIndex, px, py, rgb, text);
    else
        menus->PrintText2D(fontIndex, px, py, rgb, text);
}

void Widget::StepPulse(float& value, float& speed, float maximum, float floor) {
    if (value > maximum) {
        value = maximum;
        speed = -speed;
    }
    if (value < floor) {
        value = floor;
        speed = -speed;
    }
    value += GetMenuDeltaTime() * speed;
    // Alpha is left as it was. With value 0.5 and maximum 1, a hover red of 0.8 gives 0.4.
    for (int i = 0; i < 3; ++i) currentColour[i] = value / maximum * hoverColour[i];
}

void Widget::Draw() {
    if (!visible) return;
    DrawBodyQuad(0, 0, 0, currentColour);
}
