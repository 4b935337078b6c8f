/*
 * Ties the window's name to the shared computation entry function.
 */
#include "computing/frmMedComputationOP.h"

#include "ui/Windows.h"

DAVRELON_WINDOW(frmMedComputationOP) {
    return computing::computationWindowEntry<computing::frmMedComputationOP>();
}
