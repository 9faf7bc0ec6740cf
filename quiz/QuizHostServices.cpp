/*
 * Hands out the installed services, or the defaults while the pointer is null; only the address is
 * kept, so an installed object must outlive its use.
 */
#include "quiz/QuizHostServices.h"

namespace {

DefaultQuizHostServices g_defaults;
QuizHostServices* g_installed = nullptr;

}  // namespace

QuizHostServices& QuizHostServices::current() {
    return g_installed ? *g_installed : g_defaults;
}

void QuizHostServices::install(QuizHostServices* services) {
    g_installed = services;
}
