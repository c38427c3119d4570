# The Debian package (scripts/package runs `cpack -G DEB` in the build folder).
# Its library dependencies come from dpkg-shlibdeps, so they follow what the programs really link
# (Qt 6, SQLite, libcurl, PCRE2, the gateway's HTTP server library, libxlsxwriter, ...); what the
# programs load at run time without linking it is named here.

# The packaging's own revision: the package is qiming_<version>-1, not a Debian-native one.
set(QIMING_DEBIAN_RELEASE 1)
set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME qiming)
set(CPACK_PACKAGE_VERSION ${PROJECT_VERSION})
set(CPACK_DEBIAN_PACKAGE_RELEASE ${QIMING_DEBIAN_RELEASE})
# The project has no public maintainer address yet; a packager sets theirs here.
set(QIMING_MAINTAINER "Qiming Maintainers <qiming@localhost>" CACHE STRING
    "Maintainer of the Debian package (Name <address>)")
set(CPACK_PACKAGE_CONTACT "${QIMING_MAINTAINER}")
configure_file(${CMAKE_CURRENT_SOURCE_DIR}/debian/changelog.in ${stage}/changelog.Debian @ONLY)
execute_process(COMMAND gzip -9nf ${stage}/changelog.Debian)
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "choose and score a baby's Chinese name")
set(CPACK_PACKAGE_DESCRIPTION
"澄溪嘉木起名软件 helps Chinese-speaking parents choose a baby's name. From the
surname, the sex and the birth time it generates candidate names and scores
each by name numerology (the five grids from the Kangxi stroke counts and the
three talents). It shows the scoring report, the birth chart, the lunar
calendar, fortune tools and names from classical poems.
.
The package holds the desktop program qiming, the command-line qiming-cli
and the data gateway server qiming-gateway with its systemd user unit.")
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_STRIP_FILES ON)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_SECTION misc)
set(CPACK_DEBIAN_PACKAGE_PRIORITY optional)
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
# The Qt platform plugins (the window system connection) and Qt's own Chinese texts for the
# standard dialog buttons.
set(CPACK_DEBIAN_PACKAGE_DEPENDS "qt6-qpa-plugins")
set(CPACK_DEBIAN_PACKAGE_RECOMMENDS "fonts-noto-cjk, qt6-translations-l10n")
set(CPACK_DEBIAN_PACKAGE_CONTROL_EXTRA
  ${CMAKE_CURRENT_SOURCE_DIR}/debian/postinst ${CMAKE_CURRENT_SOURCE_DIR}/debian/postrm)
set(CPACK_DEBIAN_PACKAGE_CONTROL_STRICT_PERMISSION ON)
include(CPack)
