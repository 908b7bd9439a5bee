#pragma once

class QWidget;

namespace rd {

// "About": program name, purpose, version of the settings layout, web address.
void showAboutBox(QWidget* parent);

} // namespace rd
