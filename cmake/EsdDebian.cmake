# The Debian package of what cmake --install puts down (cmake/EsdInstall.cmake, the Designer
# plugin): cpack -G DEB in the build tree, or scripts/package. Installed under /usr; the
# libraries' run-time dependencies are found by dpkg-shlibdeps, the Qt development files the
# CMake package looks for are declared here.
set(CPACK_PACKAGE_NAME empscheduledetails)
set(CPACK_PACKAGE_VENDOR EmpScheduleDetails)
set(CPACK_PACKAGE_VERSION ${PROJECT_VERSION})
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY
    "Embeddable Qt 6 control for one employee's clock-in/clock-out records of a day")
set(CPACK_PACKAGE_CONTACT "EmpScheduleDetails developers <developers@empscheduledetails.invalid>")
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_GENERATOR DEB)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_SECTION libdevel)
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
# The binaries without their debugging sections: a twentieth of the size.
set(CPACK_STRIP_FILES ON)
set(CPACK_DEBIAN_PACKAGE_DEPENDS "qt6-base-dev (>= ${ESD_QT_MIN_VERSION})")
include(CPack)
