#pragma once

namespace corvo {

// Registers the category dialogs that exist with the panel's buttons; called once by the panel.
void RegisterCategoryDialogs();

} // namespace corvo
