// SPDX-License-Identifier: GPL-3.0-or-later
// Printing.h - the printer settings kept for the run and printing the
// photo on one page, centred, as large as 90 % of the printable area allows.
#pragma once

#include <QPrinter>
#include <memory>

#include "Image.h"

// The name print queues and PDF files show for every print.
constexpr const char *kPrintDocumentName = "Bitmap Printing Test";

// The default printer's settings, at its own resolution, fetched without
// asking the user. With no printer installed the settings print to a PDF
// file, which the print dialog then offers.
std::shared_ptr<QPrinter> MakeDefaultPrinter();

// Prints the picture stretched into its PlaceOnPage rectangle of the
// printable area, as one page of a document named kPrintDocumentName.
// False when the printer could not be started; nothing is reported.
bool PrintPicture(const Image &picture, QPrinter &printer);
