#pragma once

// A file's bytes, read or written whole, for tests that look at files as they are on disk.

#include <QByteArray>
#include <QFile>
#include <QString>
#include <gtest/gtest.h>

namespace boxcraft::test {

// Empty when the file cannot be read.
inline QByteArray readBytes(const QString& path)
{
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

inline void writeBytes(const QString& path, const QByteArray& bytes)
{
    QFile f(path);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    ASSERT_EQ(f.write(bytes), bytes.size());
}

} // namespace boxcraft::test
