/*
 * Starts a program, blocks until it ends, and turns a failed start, a timeout and a crash alike
 * into exit code -1, so callers can check one value.
 */
#pragma once

#include <QProcess>
#include <QString>
#include <QStringList>

namespace VEXO::Testing {

// Runs a reader the exports are checked against (ffprobe, pdfinfo, ...) and gives its output.
struct ToolRun {
    int exitCode = -1;
    QString out;
    QString err;
};

inline ToolRun RunTool(const QString& program, const QStringList& arguments, int timeoutMs = 120000)
{
    QProcess process;
    process.start(program, arguments);
    ToolRun run;
    // The timeout applies to each wait separately. After a kill, the second wait lets the process
    // end before its object is destroyed.
    if (!process.waitForStarted(timeoutMs) || !process.waitForFinished(timeoutMs)) {
        process.kill();
        process.waitForFinished();
        run.err = QStringLiteral("%1 did not run").arg(program);
        return run;
    }
    run.exitCode = process.exitStatus() == QProcess::NormalExit ? process.exitCode() : -1;
    run.out = QString::fromUtf8(process.readAllStandardOutput());
    run.err = QString::fromUtf8(process.readAllStandardError());
    return run;
}

} // namespace VEXO::Testing
