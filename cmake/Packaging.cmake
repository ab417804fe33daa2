# What an installation holds is declared beside each program (its CMakeLists.txt): the programs, the
# notification helper's desktop program, the widgets' user service, the search provider's files, the
# terminal's desktop entry, the application's desktop entry, D-Bus service, metainfo and icons, the
# manual pages (man/) and the shells' completions (completions/). Tests, benchmarks and the static
# libraries stay in the build tree.

# The Debian package, sparefold-companions_<version>_<arch>.deb (scripts/package). Its Depends are
# the font packages whose files the pictures are drawn with (named one by one in
# platform/src/PrivateFonts.cpp), then what dpkg-shlibdeps reads off the installed programs;
# Recommends are what the helper starts: xdg-open for a link GIO has no handler for, systemctl to
# remove launch jobs.
set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME sparefold-companions)
set(CPACK_PACKAGE_VENDOR Sparefold)
set(CPACK_PACKAGE_CONTACT Sparefold)
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "Sparefold's desktop companions")
set(CPACK_PACKAGE_DESCRIPTION [[
Brings the ledger of the Sparefold desktop application to the Linux desktop.
sparefold-app is its window: this week's total, categories, newest Diffs and
check-ins, opened by sparefold:// links. sparefold-notify shows the application's scheduled notifications through the
desktop's notification server and reports on them. sparefold-intents answers
voice and shortcut requests (goals, this week, log a Diff) on the command line
and in the desktop's search.]])
set(CPACK_STRIP_FILES ON)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_SECTION utils)
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
set(CPACK_DEBIAN_PACKAGE_DEPENDS
    "fonts-inter, fonts-vollkorn, fonts-noto-core, fonts-noto-cjk, fonts-noto-color-emoji")
set(CPACK_DEBIAN_PACKAGE_RECOMMENDS "xdg-utils, systemd")
include(CPack)
