# Runs at install time, when the final prefix is known: installs the
# desktop entry with Exec naming the installed program by its full path,
# so that it starts whether or not the prefix is on the PATH.
file(READ "${VELMORA_DESKTOP_ENTRY}" entry)
string(REPLACE "Exec=Velmora " "Exec=\"${CMAKE_INSTALL_PREFIX}/lib/velmora/Velmora\" " entry "${entry}")
file(MAKE_DIRECTORY "${VELMORA_STAGING_DIR}/desktop")
file(WRITE "${VELMORA_STAGING_DIR}/desktop/velmora.desktop" "${entry}")
file(INSTALL "${VELMORA_STAGING_DIR}/desktop/velmora.desktop" DESTINATION "${CMAKE_INSTALL_PREFIX}/share/applications")
