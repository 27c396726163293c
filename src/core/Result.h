#pragma once

#include <QString>

namespace VEXO {

// Outcome of an operation that can fail: a language-table key for the user and a detail for the log.
struct Result {
    bool ok = true;
    QString key;    // text key shown to the user, e.g. "TO_save_failed"
    QString detail; // developer detail: path, reason

    static Result Ok() { return {}; }
    static Result Fail(QString key, QString detail = {}) { return {false, std::move(key), std::move(detail)}; }
    explicit operator bool() const { return ok; }
};

} // namespace VEXO
