// Where the user guide lies, in the build tree and once installed.
#pragma once

#include <QString>

namespace dir5 {

inline const QString help_file_name = QStringLiteral("Vesk_VAZ_calculator.html");

// The guide of the program that lies in `program_folder`: beside the program, as in the build
// tree, or else in the documentation folder of the installation the program belongs to
// (/usr/share/doc/vesk-vaz-calculator/ for /usr/bin). When neither holds it, the installed
// place, so that a message about the missing guide names where it belongs.
QString find_user_guide(const QString& program_folder);

} // namespace dir5
