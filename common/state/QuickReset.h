#pragma once
// The five ways a quick chimney starts over. The browser names one when it asks the quick-offer flow to
// reset, and the flow's rules decide the steps of each without widgets, so the names live below both.
namespace fluvora {

enum class QuickReset {
    AfterOk,             // filed with OK: a fresh chimney, the editor stays
    CancelAfterSave,     // Cancel answered Yes and the save succeeded: a fresh chimney, the editor stays
    CancelWithoutSave,   // Cancel without a save: back to the chooser page
    TreeMenuAfterSave,   // the tree menu item, Yes and saved: fresh chimney, chooser disabled, tree shown
    TreeMenuWithoutSave, // the tree menu item without a save: the chooser shown but disabled, tree shown
};

} // namespace fluvora
