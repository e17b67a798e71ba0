# The Debian package: `cmake --build build --target package` writes
# build/ordalis_<version>_<arch>.deb from the installation rules, installed
# under /usr. Its dependencies are those of the libraries the programs really
# link (dpkg-shlibdeps), plus what Qt loads at run time.
set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME ordalis)
set(CPACK_PACKAGE_VERSION ${PROJECT_VERSION})
set(CPACK_PACKAGE_VENDOR "The Ordalis developers")
set(CPACK_PACKAGE_CONTACT "${ORDALIS_PACKAGE_MAINTAINER}")
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "provisioning files for Norvane IP desk phones")
set(CPACK_STRIP_FILES ON)
set(CPACK_PACKAGE_DIRECTORY ${CMAKE_BINARY_DIR}/package)

set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_MAINTAINER "${ORDALIS_PACKAGE_MAINTAINER}")
set(CPACK_DEBIAN_PACKAGE_SECTION utils)
set(CPACK_DEBIAN_PACKAGE_PRIORITY optional)
set(CPACK_DEBIAN_COMPRESSION_TYPE xz)
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
set(CPACK_DEBIAN_PACKAGE_CONTROL_STRICT_PERMISSION ON)
# The window needs a platform plugin (xcb, wayland), which Qt loads by name.
set(CPACK_DEBIAN_PACKAGE_DEPENDS "qt6-qpa-plugins")
# Chinese text needs a CJK font, Qt's own dialogs their Chinese translation.
set(CPACK_DEBIAN_PACKAGE_RECOMMENDS "fonts-wqy-microhei | fonts-noto-cjk, qt6-translations-l10n")
# The extended description, below the summary line; CPack indents it as the control file expects.
set(CPACK_DEBIAN_PACKAGE_DESCRIPTION "Ordalis builds the provisioning files that Norvane IP desk phones fetch
from a provisioning server: cfg files of key = value lines, put together
from dialogs and from a catalogue of every parameter a phone family knows,
then one file per phone in bulk from a CSV table, a range or list of MAC
addresses or a spreadsheet, optionally AES-enciphered and uploaded to an
FTP server. It runs in English and Chinese.

This package holds the desktop program ordalis and ordalis-cli, the same
work from the command line for scripts.")

include(CPack)
