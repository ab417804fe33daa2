# What an installation holds: the helper program, and the desktop program it becomes for the runs
# that need the desktop, in a private folder of libexec, where the helper looks for it relative to
# its own folder; the widgets'
# program and its user service (systemd looks in lib/systemd/user under /usr and /usr/local alike);
# the voice answers' program with GNOME Shell's search provider file and the bus's file that starts
# it. Tests,
# benchmarks and the static libraries stay in the build tree.
install(TARGETS sparefold-notify RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR})
install(TARGETS sparefold-notify-desktop RUNTIME DESTINATION ${CMAKE_INSTALL_LIBEXECDIR}/sparefold)
install(TARGETS sparefold-intents-program RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR})
install(FILES ${PROJECT_SOURCE_DIR}/intents/share/app.sparefold.Sparefold.SearchProvider.ini
  DESTINATION ${CMAKE_INSTALL_DATADIR}/gnome-shell/search-providers)
install(FILES ${PROJECT_BINARY_DIR}/intents/share/app.sparefold.Sparefold.SearchProvider.service
  DESTINATION ${CMAKE_INSTALL_DATADIR}/dbus-1/services)

# The user service that keeps a widget's face as a picture for desktop image widgets, one instance
# per widget kind, naming the installed program by its full path.
configure_file(share/systemd/user/sparefold-widgets-watch@.service
  ${PROJECT_BINARY_DIR}/share/systemd/user/sparefold-widgets-watch@.service @ONLY)
install(FILES ${PROJECT_BINARY_DIR}/share/systemd/user/sparefold-widgets-watch@.service
  DESTINATION ${CMAKE_INSTALL_PREFIX}/lib/systemd/user)

# The Debian package, sparefold-companions_<version>_<arch>.deb (scripts/package). Its Depends are
# read off the installed programs by dpkg-shlibdeps; Recommends are what the helper
# starts: xdg-open for a link GIO has no handler for, systemctl to remove launch jobs.
set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME sparefold-companions)
set(CPACK_PACKAGE_VENDOR Sparefold)
set(CPACK_PACKAGE_CONTACT Sparefold)
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "Sparefold's desktop companions")
set(CPACK_PACKAGE_DESCRIPTION [[
Brings the ledger of the Sparefold desktop application to the Linux desktop.
sparefold-notify shows the application's scheduled notifications through the
desktop's notification server and reports on them. sparefold-intents answers
voice and shortcut requests (goals, this week, log a Diff) on the command line
and in the desktop's search.]])
set(CPACK_STRIP_FILES ON)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_SECTION utils)
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
set(CPACK_DEBIAN_PACKAGE_RECOMMENDS "xdg-utils, systemd")
include(CPack)
