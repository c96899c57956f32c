/*
 * Derives three containers from one array of rows: the ordered key list and one hash for each
 * theme. Because all three come from the same rows, a key found in one is found in the others, and
 * row order is slot order. Each container is built on its first request and not changed
 * afterwards, so callers may hold the references until static destruction at exit.
 */
#include "common/color/theme_color_tables.h"

namespace ThemeColorTables {

namespace {

// One row: a key and its pair of colours. Rows meet palette slots by position, so inserting or
// moving a row shifts later slots onto other colours.
struct Entry
{
    // Looked up as exact text. A leading # belongs to the key, and the hex digits are not parsed:
    // the key of color02 ends in seven digits, yet its light colour is 0xFF222222.
    const char *key;
    // Both colours are 0xAARRGGBB, opaque in every row. Equal dark values do not make two rows
    // interchangeable: color06 and color18 are both 0xFF67737D in the dark theme, but 0xFFADB5BE
    // and 0xFF8D9CAC in the light one.
    QRgb dark;
    QRgb light;
};

// clang-format off
constexpr Entry kEntries[] = {
    { "COLOR_1E1F22_FFFFFF", 0xFF1E1F22u, 0xFFFFFFFFu }, // color01
    { "COLOR_FFFFFF_2222222", 0xFFFFFFFFu, 0xFF222222u }, // color02
    { "COLOR_1E1F22_F7F9FB", 0xFF1E1F22u, 0xFFF7F9FBu }, // color03
    { "COLOR_111111_EAEEF0", 0xFF111111u, 0xFFEAEEF0u }, // color04
    { "COLOR_2A2E34_EAEEF0", 0xFF2A2E34u, 0xFFEAEEF0u }, // color05
    { "COLOR_67737D_ADB5BE", 0xFF67737Du, 0xFFADB5BEu }, // color06
    { "COLOR_2A2E34_F7F9FB", 0xFF2A2E34u, 0xFFF7F9FBu }, // color07
    { "COLOR_A0ABB5_7A8590", 0xFFA0ABB5u, 0xFF7A8590u }, // color08
    { "COLOR_F4B019_DD8A06", 0xFFF4B019u, 0xFFDD8A06u }, // color09
    { "COLOR_111111_EEF1F3", 0xFF111111u, 0xFFEEF1F3u }, // color10
    { "COLOR_C5CDD8_888888", 0xFFC5CDD8u, 0xFF888888u }, // color11
    { "COLOR_2A2E34_F1F6FB", 0xFF2A2E34u, 0xFFF1F6FBu }, // color12
    { "COLOR_111111_F1F3F4", 0xFF111111u, 0xFFF1F3F4u }, // color13
    { "COLOR_283139_EFF6FC", 0xFF283139u, 0xFFEFF6FCu }, // color14
    { "COLOR_3D5573_CFE3EB", 0xFF3D5573u, 0xFFCFE3EBu }, // color15
    { "COLOR_2A2E34_DDE1E6", 0xFF2A2E34u, 0xFFDDE1E6u }, // color16
    { "COLOR_393F48_E3EDF5", 0xFF393F48u, 0xFFE3EDF5u }, // color17
    { "COLOR_67737D_8D9CAC", 0xFF67737Du, 0xFF8D9CACu }, // color18
    { "COLOR_3A3529_F9F0E5", 0xFF3A3529u, 0xFFF9F0E5u }, // color19
    { "COLOR_FB5B51_E14137", 0xFFFB5B51u, 0xFFE14137u }, // color20
    { "COLOR_8D9CAC_666666", 0xFF8D9CACu, 0xFF666666u }, // color21
    { "COLOR_D4E8FF_212326", 0xFFD4E8FFu, 0xFF212326u }, // color22
    { "COLOR_EEEEEE_555555", 0xFFEEEEEEu, 0xFF555555u }, // color23
    { "COLOR_FFB535_F4B019", 0xFFFFB535u, 0xFFF4B019u }, // color24
    { "COLOR_FFFFFF_67737D", 0xFFFFFFFFu, 0xFF67737Du }, // color25
    { "#COLOR_111111_F9F0E5", 0xFF111111u, 0xFFF9F0E5u }, // color26
    { "#COLOR_292623_FDF8F2", 0xFF292623u, 0xFFFDF8F2u }, // color27
    { "COLOR_8D9CAC_555555", 0xFF8D9CACu, 0xFF555555u }, // color28
    { "#COLOR_5C5034_EDD5A1", 0xFF5C5034u, 0xFFEDD5A1u }, // color29
    { "#COLOR_284B66_C9E0F6", 0xFF284B66u, 0xFFC9E0F6u }, // color30
    { "#COLOR_7C3C38_F7DBDA", 0xFF7C3C38u, 0xFFF7DBDAu }, // color31
    { "#COLOR_C5CDD8_222222", 0xFFC5CDD8u, 0xFF222222u }, // color32
    { "#COLOR_FFFFFF_222222", 0xFFFFFFFFu, 0xFF222222u }, // color33
    { "#COLOR_2A2E34_F9F0E5", 0xFF2A2E34u, 0xFFF9F0E5u }, // color34
    { "COLOR_FFFFFF_555555", 0xFFFFFFFFu, 0xFF555555u }, // color35
    { "COLOR_A1ADBA_818B95", 0xFFA1ADBAu, 0xFF818B95u }, // color36
    { "#COLOR_C5CDD8_555555", 0xFFC5CDD8u, 0xFF555555u }, // color37
    { "COLOR_292D32_EEF1F3", 0xFF292D32u, 0xFFEEF1F3u }, // color38
    { "COLOR_EEEEEE_222222", 0xFFEEEEEEu, 0xFF222222u }, // color39
    { "COLOR_1E6FAF_2992E4", 0xFF1E6FAFu, 0xFF2992E4u }, // color40
    { "COLOR_323436_B9B9B9", 0xFF323436u, 0xFFB9B9B9u }, // color41
    { "#COLOR_F4B019_F2BE49", 0xFFF4B019u, 0xFFF2BE49u }, // color42
    { "#COLOR_FCBD31_DD8A06", 0xFFFCBD31u, 0xFFDD8A06u }, // color43
    { "#COLOR_67737D_A5ADB5", 0xFF67737Du, 0xFFA5ADB5u }, // color44
    { "#COLOR_4F535A_B9B9B9", 0xFF4F535Au, 0xFFB9B9B9u }, // color45
    { "#COLOR_323436_DCDCDC", 0xFF323436u, 0xFFDCDCDCu }, // color46
    { "#COLOR_34393F_AAADB3", 0xFF34393Fu, 0xFFAAADB3u }, // color47
    { "#COLOR_4F535A_EEF1F3", 0xFF4F535Au, 0xFFEEF1F3u }, // color48
    { "#COLOR_2A2E34_EEF1F3", 0xFF2A2E34u, 0xFFEEF1F3u }, // color49
};
// clang-format on

} // namespace

const QList<QString> &paletteKeys()
{
    // The lambda runs once, at the first call; C++ makes this initialisation thread-safe.
    static const QList<QString> keys = [] {
        QList<QString> list;
        // Keeps the array order, so index 0 holds the key of color01.
        for (const Entry &e : kEntries)
            list.append(QString::fromLatin1(e.key));
        return list;
    }();
    return keys;
}

const QHash<QString, QRgb> &darkColor()
{
    static const QHash<QString, QRgb> table = [] {
        QHash<QString, QRgb> map;
        // insert() replaces the value of an equal key, so keys must be distinct: two rows sharing
        // one would leave the later colour in both slots.
        for (const Entry &e : kEntries)
            map.insert(QString::fromLatin1(e.key), e.dark);
        return map;
    }();
    return table;
}

const QHash<QString, QRgb> &lightColor()
{
    static const QHash<QString, QRgb> table = [] {
        QHash<QString, QRgb> map;
        // Same keys as the dark table, other column: COLOR_1E1F22_FFFFFF gives 0xFF1E1F22 there
        // and 0xFFFFFFFF here.
        for (const Entry &e : kEntries)
            map.insert(QString::fromLatin1(e.key), e.light);
        return map;
    }();
    return table;
}

} // namespace ThemeColorTables
