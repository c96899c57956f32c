#pragma once
// The one call every screen makes to show a text: the simplified-Chinese source text in, the
// text of the current language out. Values with "%s" placeholders are filled in order.

#include <QString>
#include <QStringList>

// The value of `key` in the current language; the key itself when no table has it.
QString tr_(const char *key);
QString tr_(const QString &key);
// The translation of `key`, then each argument replaces the first "%s" still left.
QString tr_(const char *key, const QStringList &args);
QString tr_(const QString &key, const QStringList &args);

// Fills "%s" placeholders from left to right with the arguments, inserted literally; surplus
// arguments are ignored, placeholders without an argument stay visible.
QString fillPlaceholders(const QString &text, const QStringList &args);
