// SPDX-License-Identifier: GPL-3.0-or-later
#include "PdfPage.h"

#include <QProcess>
#include <QStringList>
#include <optional>

namespace {

// The program's standard output, or nothing when it did not end well.
std::optional<QByteArray> RunTool(const QString &program, const QStringList &arguments) {
    QProcess process;
    process.start(program, arguments);
    // A program that cannot be started also fails the wait, as does one that runs longer than a
    // minute. The exit status is tested before the exit code, which means nothing after a crash.
    if (!process.waitForFinished(60000) || process.exitStatus() != QProcess::NormalExit || process.exitCode() != 0)
        return std::nullopt;
    return process.readAllStandardOutput();
}

}  // namespace

std::string PdfInfoField(const std::string &pdfPath, const std::string &field) {
    const std::optional<QByteArray> output = RunTool(PDFINFO, {QString::fromStdString(pdfPath)});
    if (!output) return {};
    // The colon makes the name match as a whole: "Page" does not find the line "Pages: 1".
    const QString prefix = QString::fromStdString(field) + ":";
    for (const QString &line : QString::fromUtf8(*output).split('\n'))
        if (line.startsWith(prefix)) return line.mid(prefix.size()).trimmed().toStdString();
    return {};
}

QImage RenderFirstPage(const std::string &pdfPath, int dotsPerInch) {
    const QString pagePrefix = QString::fromStdString(pdfPath) + "-page";
    // With -singlefile the tool adds no page number, so "a.pdf" gives "a.pdf-page.ppm", the name
    // read below.
    const QStringList arguments = {"-r",          QString::number(dotsPerInch),    "-f",      "1", "-l", "1",
                                   "-singlefile", QString::fromStdString(pdfPath), pagePrefix};
    if (!RunTool(PDFTOPPM, arguments)) return {};
    return QImage(pagePrefix + ".ppm");
}
