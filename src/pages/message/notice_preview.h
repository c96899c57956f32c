#pragma once
// The preview line of a notice: the plain text of its HTML body, read by a small tolerant
// scanner instead of the rich-text engine. Tags, comments, attributes and the content of
// script and style elements give nothing; character references are decoded; leading white
// space is dropped. Only the start of a large body is read, and the result is short.

#include <QString>

class NoticePreview
{
public:
    // Characters of the body that are looked at (64 KiB).
    static constexpr qsizetype kMaxInput = 64 * 1024;
    // Characters of the preview at most.
    static constexpr qsizetype kMaxOutput = 200;

    static QString text(const QString &html);
};
