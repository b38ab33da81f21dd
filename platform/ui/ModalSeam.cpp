/*
 * Keeps the seam pointer in a function-local static and falls back to a QtModalSeam built on first
 * use; installers swap the pointer in and put the earlier one back.
 */
#include "platform/ui/ModalSeam.h"

#include "platform/ui/QtModalSeam.h"

namespace esd::ui {

ModalSeam*& ModalSeam::installed() {
    static ModalSeam* seam = nullptr;
    return seam;
}

ModalSeam& ModalSeam::current() {
    static QtModalSeam product;
    ModalSeam* seam = installed();
    return seam != nullptr ? *seam : product;
}

ModalSeamInstaller::ModalSeamInstaller(ModalSeam& seam) : m_previous(ModalSeam::installed()) {
    ModalSeam::installed() = &seam;
}

ModalSeamInstaller::~ModalSeamInstaller() {
    ModalSeam::installed() = m_previous;
}

}  // namespace esd::ui
