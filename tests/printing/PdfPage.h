// SPDX-License-Identifier: GPL-3.0-or-later
// PdfPage.h - reading a printed PDF file back with poppler's tools.
#pragma once

#include <QImage>
#include <string>

// The value pdfinfo gives for a field ("Title", "Pages", ...), trimmed;
// empty when the field or the file is missing.
std::string PdfInfoField(const std::string &pdfPath, const std::string &field);

// The first page drawn by pdftoppm at `dotsPerInch`; a null image on failure.
QImage RenderFirstPage(const std::string &pdfPath, int dotsPerInch);
