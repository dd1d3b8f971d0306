#pragma once

namespace engine {

class EditBox;

// Told about an edit box's editing. Not retained by the box: a screen that is the delegate of
// its own boxes outlives them.
class EditBoxDelegate {
public:
    virtual ~EditBoxDelegate() = default;
    // Editing ended: the return key, another box taking the focus, or closeKeyboard().
    virtual void editBoxEditingDidEnd(EditBox*) {}
    // The return key was pressed (after editBoxEditingDidEnd).
    virtual void editBoxReturn(EditBox* box) = 0;
};

}  // namespace engine
