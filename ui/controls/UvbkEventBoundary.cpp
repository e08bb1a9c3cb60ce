/*
 * Rethrows the exception being handled to sort it by type and shows its text, with standard error
 * as the fallback.
 */
#include "UvbkEventBoundary.h"

#include "CvbkMessageService.h"
#include "UvbkTranslate.h"

#include <exception>
#include <iostream>

void vbkShowCurrentException(QWidget* Parent) noexcept
{
    // A bare throw with no current exception would end the program.
    if (!std::current_exception()) {
        return;
    }
    try {
        QString text;
        try {
            throw;
        } catch (const std::exception& error) {
            text = QString::fromUtf8(error.what());
        } catch (...) {
            text = vbkTranslate("An unexpected error occurred.");
        }
        vbkShowError(Parent, text);
    } catch (...) {
        try {
            std::cerr << "An error could not be shown in a message box." << std::endl;
        } catch (...) {
        }
    }
}
