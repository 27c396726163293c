/*
 * Provides VEXO_ASSERT, which logs a failed condition with its source text, file, line and a
 * message. Unlike the standard assert under NDEBUG, both variants evaluate the condition, so a
 * side effect in it happens in every build, while the message expression is evaluated only on
 * failure.
 */
#pragma once

#include "core/Log.h"

#include <cstdlib>

// Fatal in test and CI builds (VEXO_FATAL_ASSERTS), logged and recovered from in release builds.
#ifdef VEXO_FATAL_ASSERTS
#define VEXO_ASSERT(cond, message)                                                                \
    do {                                                                                          \
        if (!(cond)) {                                                                            \
            ::VEXO::Log::Error(QStringLiteral("Assertion failed: %1 (%2:%3) %4")                  \
                                   .arg(QStringLiteral(#cond), QStringLiteral(__FILE__))          \
                                   .arg(__LINE__)                                                 \
                                   .arg(message));                                                \
            std::abort();                                                                         \
        }                                                                                         \
    } while (0)
#else
// Execution goes on after a failed check here, so the calling code still has to handle the bad
// state, for example by returning early. The do/while wrapper makes the macro a single statement
// that takes a semicolon and can stand before an else without braces.
#define VEXO_ASSERT(cond, message)                                                                \
    do {                                                                                          \
        if (!(cond))                                                                              \
            ::VEXO::Log::Error(QStringLiteral("Assertion failed: %1 (%2:%3) %4")                  \
                                   .arg(QStringLiteral(#cond), QStringLiteral(__FILE__))          \
                                   .arg(__LINE__)                                                 \
                                   .arg(message));                                                \
    } while (0)
#endif
