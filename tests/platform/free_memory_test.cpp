// Handing the heap's free pages back: a large block freed leaves no pages behind, and the free pages
// between blocks still in use go back when asked.
#include <gtest/gtest.h>

#include <QByteArray>
#include <QFile>
#include <QImage>
#include <vector>

#include "platform/free_memory.h"

namespace {

// This process's resident anonymous memory in MB, -1 where /proc cannot tell.
double residentAnonymousMb() {
    QFile status(QStringLiteral("/proc/self/status"));
    if (!status.open(QIODevice::ReadOnly)) return -1;
    for (const QByteArray& line : status.readAll().split('\n'))
        if (line.startsWith("RssAnon:")) return line.mid(8).trimmed().split(' ').value(0).toDouble() / 1024.0;
    return -1;
}

class FreeMemory : public ::testing::Test {
  protected:
    void SetUp() override {
#if defined(__SANITIZE_ADDRESS__)
        GTEST_SKIP() << "the address sanitizer keeps freed memory on purpose";
#endif
        if (residentAnonymousMb() < 0) GTEST_SKIP() << "no /proc/self/status";
    }
};

TEST_F(FreeMemory, LargePicturesFreedLeaveNoPagesResident) {
    platform::keepLargeBlocksOffTheHeap();
    const double before = residentAnonymousMb();
    // A 4 MB picture painted and dropped, again and again, with a smaller one between: without pages of
    // their own the second and later ones come from the heap and stay resident when dropped.
    for (int i = 0; i < 6; ++i) {
        QImage picture(1024, 1024, QImage::Format_ARGB32_Premultiplied);
        picture.fill(Qt::darkGreen);
        QImage scaled = picture.scaled(700, 700);
        ASSERT_EQ(scaled.pixel(10, 10), picture.pixel(10, 10));
    }
    EXPECT_LT(residentAnonymousMb() - before, 1.0) << "MB still resident after the pictures were dropped";
}

TEST_F(FreeMemory, FreePagesBetweenBlocksInUseGoBack) {
    // 8 MB of small blocks, of which the middle 6 MB are freed: their pages lie between blocks still in
    // use, where the heap cannot shrink.
    std::vector<QByteArray> blocks;
    for (int i = 0; i < 8 * 1024; ++i) blocks.emplace_back(1000, static_cast<char>('a' + i % 26));
    for (int i = 1024; i < 7 * 1024; ++i) blocks[static_cast<size_t>(i)] = QByteArray();
    const double held = residentAnonymousMb();
    platform::returnFreeMemory();
    EXPECT_GT(held - residentAnonymousMb(), 4.0) << "MB given back";
    EXPECT_EQ(blocks.back().at(999), static_cast<char>('a' + (8 * 1024 - 1) % 26));
}

}  // namespace
