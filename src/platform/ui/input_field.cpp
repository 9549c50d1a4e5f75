/*
 * Edits UTF-8 text in one focused field at a time. Focus is a single static reference shared by
 * the fields: activating one ends the other's edit first, and Update() does nothing in a field
 * without it. Typed text and setText() pass through the same character limit, and onValueChanged
 * is called when the result differs from the old text.
 */
#include "platform/ui/input_field.h"

#include "platform/core/game_object.h"
#include "platform/data/component_registration.h"
#include "platform/input/input.h"

namespace {
Ref<InputField>& focusedField()
{
    static Ref<InputField> field;
    return field;
}

// UTF-8 continuation bytes have the form 10xxxxxx; any other byte starts a character.
bool continuationByte(char c) { return (static_cast<unsigned char>(c) & 0xC0) == 0x80; }

// Counts code points, not bytes: the two bytes 0xC3 0xA9 are one character.
std::size_t characterCount(const std::string& s)
{
    std::size_t n = 0;
    for (char c : s) n += !continuationByte(c);
    return n;
}

void removeLastCharacter(std::string& s)
{
    while (!s.empty() && continuationByte(s.back())) s.pop_back();
    // What is left at the end is the character's lead byte, which goes last.
    if (!s.empty()) s.pop_back();
}

// Appends whole characters of typed to s while the limit allows; skips control characters.
void appendLimited(std::string& s, const std::string& typed, int limit)
{
    std::size_t count = characterCount(s);
    for (std::size_t i = 0; i < typed.size();) {
        // n grows to the byte length of the character at i, so a character is appended whole or
        // not at all.
        std::size_t n = 1;
        while (i + n < typed.size() && continuationByte(typed[i + n])) ++n;
        const unsigned char lead = static_cast<unsigned char>(typed[i]);
        if (lead >= 0x20 && lead != 0x7F) {
            // With limit 3 and "ab" in s, typing a tab and then "cd" skips the tab, appends c and
            // stops at d.
            if (limit > 0 && count >= static_cast<std::size_t>(limit)) return;
            s.append(typed, i, n);
            ++count;
        }
        i += n;
    }
}
}  // namespace

InputField* InputField::focused() { return focusedField().get(); }

bool InputField::isFocused() const { return focusedField().get() == this; }

void InputField::activateInputField()
{
    if (isFocused() || !isActiveAndEnabled() || !isInteractable()) return;
    // Has to come before the focus moves: ending the other edit clears the focus and switches text
    // input off, which would undo the two lines below.
    if (InputField* other = focused()) other->deactivateInputField();
    focusedField().reset(this);
    Input::setTextInputWanted(true);
}

void InputField::deactivateInputField()
{
    if (!isFocused()) return;
    // Focus is given up before onEndEdit runs, so a listener that calls this again returns at the
    // check above, and one that activates a field keeps its new focus.
    focusedField().reset();
    Input::setTextInputWanted(false);
    onEndEdit.invoke(text);
}

void InputField::pressLanded(const GameObject* target)
{
    InputField* f = focused();
    if (!f) return;
    // Walks up from the pressed object, so a press on a child of the field keeps the edit going. A
    // null target skips the loop and ends it.
    for (const Transform* t = target ? &target->transform() : nullptr; t; t = t->parent())
        if (&t->gameObject() == &f->gameObject()) return;
    f->deactivateInputField();
}

void InputField::setText(const std::string& value)
{
    std::string limited;
    appendLimited(limited, value, characterLimit);
    if (limited == text) return;
    text = std::move(limited);
    onValueChanged.invoke(text);
}

void InputField::onPointerClick(const PointerEvent&) { activateInputField(); }

void InputField::Update()
{
    if (!isFocused()) return;
    const bool erase = Input::getKeyDown("Backspace");
    if (!erase && Input::inputString().empty() && !Input::getKeyDown("Return")) return;
    std::string edited = text;
    // Backspace applies before the typed text: with both in one frame, "ab" and a typed x become
    // "ax".
    if (erase) removeLastCharacter(edited);
    appendLimited(edited, Input::inputString(), characterLimit);
    if (edited != text) {
        text = std::move(edited);
        onValueChanged.invoke(text);
    }
    // Return is handled last, so text typed in the same frame is part of what onEndEdit receives.
    if (Input::getKeyDown("Return")) deactivateInputField();
}

void InputField::OnDisable()
{
    Selectable::OnDisable();
    deactivateInputField();
}

void InputField::refreshVisuals(bool groupsInteractable)
{
    Selectable::refreshVisuals(groupsInteractable);
    if (Text* t = textComponent.get()) t->text = text;
    // Hides the placeholder through its fade factor, which leaves its scene colour untouched.
    if (Graphic* p = placeholder.get()) p->crossFadeAlpha = text.empty() ? 1.0f : 0.0f;
}

LONGSHOT_COMPONENT(InputField)
{
    r.inherit<Selectable>();
    r.field("text", &InputField::text);
    r.field("characterLimit", &InputField::characterLimit);
    r.field("textComponent", &InputField::textComponent);
    r.field("placeholder", &InputField::placeholder);
    r.field("onValueChanged", &InputField::onValueChanged);
    r.field("onEndEdit", &InputField::onEndEdit);
}
