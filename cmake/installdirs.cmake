# Where `cmake --install` puts each part. The programs find the others by
# these paths relative to their own folder (bin/), so an installed tree can be
# moved or staged with DESTDIR: change one only together with the program's
# layout module.
include(GNUInstallDirs)
set(ORDALIS_INSTALL_BINDIR bin)
# The .xls reader helper: <bin>/../libexec/ordalis.
set(ORDALIS_INSTALL_HELPERDIR libexec/ordalis)
# The data root: <bin>/../share/ordalis, holding the resource/ tree the build makes.
set(ORDALIS_INSTALL_DATADIR share/ordalis)
