// Page Setup and Print through the main window's commands, with the dialogs
// answered by script and the page printed to a PDF file, then read back.
#include <gtest/gtest.h>

#include <QColor>
#include <QPageLayout>
#include <QPrinter>
#include <cstring>
#include <memory>
#include <vector>

#include "MainWindow.h"
#include "MenuCommands.h"
#include "PdfPage.h"
#include "PrintPlacement.h"
#include "PrinterDialogs.h"
#include "Printing.h"
#include "TestSupport.h"

namespace {

// OK sends the page to a PDF file, as choosing "Print to File" does.
class ScriptedPrinterDialogs : public PrinterDialogs {
public:
    bool answerOk = true;
    QPageLayout::Orientation chosenOrientation = QPageLayout::Portrait;
    std::string pdfPath;
    int pageSetupsShown = 0, printDialogsShown = 0;

    bool SetUpPage(QPrinter &printer, QWidget *) override {
        ++pageSetupsShown;
        if (answerOk) printer.setPageOrientation(chosenOrientation);
        return answerOk;
    }
    bool ConfirmPrint(QPrinter &printer, QWidget *) override {
        ++printDialogsShown;
        if (!answerOk) return false;
        printer.setOutputFormat(QPrinter::PdfFormat);
        printer.setOutputFileName(QString::fromStdString(pdfPath));
        return true;
    }
};

// Four quarters of colours without white, so that the page shows which
// way up and which way round the photo came out.
const QColor kQuarterColours[2][2] = {{QColor(255, 0, 0), QColor(0, 160, 0)}, {QColor(0, 0, 255), QColor(90, 30, 60)}};

Image MakeQuarteredPhoto(uint32_t width, uint32_t height) {
    Image photo;
    photo.Create(width, height);
    for (uint32_t y = 0; y < height; ++y)
        for (uint32_t x = 0; x < width; ++x) {
            const QColor &colour = kQuarterColours[y >= height / 2][x >= width / 2];
            photo.PutPixel(x, y, static_cast<uint8_t>(colour.red()), static_cast<uint8_t>(colour.green()),
                           static_cast<uint8_t>(colour.blue()));
        }
    return photo;
}

bool SameBytes(const Image &a, const Image &b) {
    return a.Width() == b.Width() && a.Height() == b.Height() && a.ByteCount() == b.ByteCount() &&
           std::memcmp(a.Pixels(), b.Pixels(), a.ByteCount()) == 0;
}

// Pages are drawn at this many dots per inch to be checked.
constexpr int kRenderDotsPerInch = 60;
// Pixels this close to an edge of the photo or of a quarter may be blended
// by the drawing of the page.
constexpr double kEdgeAllowance = 2;

// Where the photo must be on the drawn page: its placement in the
// printable area, moved by the margin and scaled from printer pixels.
QRectF ExpectedPhotoRect(const QPrinter &printer, const Image &photo) {
    const int resolution = printer.resolution();
    const QRect printable = printer.pageLayout().paintRectPixels(resolution);
    const PrintPlacement place = PlaceOnPage(photo.Width(), photo.Height(), printable.width(), printable.height());
    const double scale = static_cast<double>(kRenderDotsPerInch) / resolution;
    return QRectF((printable.x() + place.x) * scale, (printable.y() + place.y) * scale, place.width * scale,
                  place.height * scale);
}

// Every pixel well inside the rectangle has the colour of its quarter of
// the photo; every pixel well outside is white. Returns the first fault.
std::string CheckPage(const QImage &page, const QRectF &photoRect, const Image &photo) {
    const QRectF inside = photoRect.adjusted(kEdgeAllowance, kEdgeAllowance, -kEdgeAllowance, -kEdgeAllowance);
    const QRectF outside = photoRect.adjusted(-kEdgeAllowance, -kEdgeAllowance, kEdgeAllowance, kEdgeAllowance);
    // Where the quarters meet: an odd side has its extra row or column in
    // the second half.
    const QPointF middle(photoRect.x() + photoRect.width() * (photo.Width() / 2) / photo.Width(),
                         photoRect.y() + photoRect.height() * (photo.Height() / 2) / photo.Height());
    for (int y = 0; y < page.height(); ++y)
        for (int x = 0; x < page.width(); ++x) {
            const QRectF pixel(x, y, 1, 1);
            const QColor actual = page.pixelColor(x, y);
            QColor expected;
            if (!pixel.intersects(outside)) {
                expected = Qt::white;
            } else if (inside.contains(pixel) && std::abs(pixel.center().x() - middle.x()) > kEdgeAllowance &&
                       std::abs(pixel.center().y() - middle.y()) > kEdgeAllowance) {
                expected = kQuarterColours[pixel.center().y() > middle.y()][pixel.center().x() > middle.x()];
            } else {
                continue;
            }
            if (actual != expected)
                return "pixel (" + std::to_string(x) + ", " + std::to_string(y) + ") is " +
                       actual.name().toStdString() + " instead of " + expected.name().toStdString();
        }
    return {};
}

class PrintCommandTest : public ::testing::Test {
protected:
    void SetUp() override {
        state_.printer = MakeDefaultPrinter();
        window_ = std::make_unique<MainWindow>(state_);
        auto dialogs = std::make_unique<ScriptedPrinterDialogs>();
        dialogs_ = dialogs.get();
        dialogs_->pdfPath = folder_.File("printed.pdf");
        window_->SetPrinterDialogs(std::move(dialogs));
    }

    void OpenPhoto(const Image &photo) {
        const std::string path = folder_.File("photo.png");
        ASSERT_TRUE(SaveTestPhoto(photo, path));
        ASSERT_TRUE(window_->OpenPhoto(path));
    }

    MessageRecorder messages_;
    TempFolder folder_;
    MainWindowState state_;
    std::unique_ptr<MainWindow> window_;
    ScriptedPrinterDialogs *dialogs_ = nullptr;
};

struct PrintCase {
    uint32_t photoWidth, photoHeight;
    QPageLayout::Orientation orientation;  // chosen in Page Setup first
};

TEST_F(PrintCommandTest, PrintsOnePageWithThePhotoInItsPlaceAndNothingElse) {
    const PrintCase cases[] = {
        {64, 48, QPageLayout::Portrait},
        {30, 91, QPageLayout::Portrait},
        {64, 48, QPageLayout::Landscape},
        {30, 91, QPageLayout::Landscape},
    };
    for (const PrintCase &c : cases) {
        SCOPED_TRACE(testing::Message() << c.photoWidth << "x" << c.photoHeight << " orientation " << c.orientation);
        const Image photo = MakeQuarteredPhoto(c.photoWidth, c.photoHeight);
        OpenPhoto(photo);
        dialogs_->chosenOrientation = c.orientation;
        window_->RunCommand(kPageSetupCommand);
        window_->RunCommand(kPrintCommand);

        EXPECT_EQ(PdfInfoField(dialogs_->pdfPath, "Title"), "Bitmap Printing Test");
        EXPECT_EQ(PdfInfoField(dialogs_->pdfPath, "Pages"), "1");
        const QImage page = RenderFirstPage(dialogs_->pdfPath, kRenderDotsPerInch);
        ASSERT_FALSE(page.isNull());
        EXPECT_EQ(page.width() > page.height(), c.orientation == QPageLayout::Landscape);
        EXPECT_EQ(CheckPage(page, ExpectedPhotoRect(*state_.printer, photo), photo), "");
        EXPECT_TRUE(SameBytes(state_.working, photo));
    }
    EXPECT_TRUE(messages_.Messages().empty());
}

TEST_F(PrintCommandTest, WithoutAPhotoPrintAsksNothingAndPrintsNothing) {
    window_->RunCommand(kPrintCommand);
    EXPECT_EQ(dialogs_->printDialogsShown, 0);
    EXPECT_FALSE(FileExists(dialogs_->pdfPath));
    // Page Setup needs no photo.
    window_->RunCommand(kPageSetupCommand);
    EXPECT_EQ(dialogs_->pageSetupsShown, 1);
}

TEST_F(PrintCommandTest, CancellingThePrintDialogStartsNoDocument) {
    OpenPhoto(MakeQuarteredPhoto(20, 10));
    dialogs_->answerOk = false;
    window_->RunCommand(kPrintCommand);
    EXPECT_EQ(dialogs_->printDialogsShown, 1);
    EXPECT_FALSE(FileExists(dialogs_->pdfPath));
}

TEST_F(PrintCommandTest, AFailedPrintShowsNoMessageAndLeavesThePhoto) {
    const Image photo = MakeQuarteredPhoto(33, 17);
    OpenPhoto(photo);
    dialogs_->pdfPath = folder_.File("no such folder/printed.pdf");
    window_->RunCommand(kPrintCommand);
    EXPECT_EQ(dialogs_->printDialogsShown, 1);
    EXPECT_FALSE(FileExists(dialogs_->pdfPath));
    EXPECT_TRUE(messages_.Messages().empty());
    EXPECT_TRUE(SameBytes(state_.working, photo));
    EXPECT_FALSE(PrintPicture(photo, *state_.printer));
}

}  // namespace
