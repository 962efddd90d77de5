/*
 * Checks, encodes and decodes UTF-8. ist_utf8 walks the bytes once, jumping over ASCII in blocks
 * and testing each longer sequence against the range its lead byte allows. lies_utf8_ohne_bom runs
 * that check before converting, because QString::fromUtf8 would put replacement characters in
 * place of bad bytes instead of failing.
 */
#include "common/utf8.h"

#include "common/fehler.h"

#include <bit>
#include <cstdint>
#include <cstring>

using namespace Qt::StringLiterals;

namespace zensomat {

bool ist_utf8(QByteArrayView daten)
{
    const auto *p = reinterpret_cast<const unsigned char *>(daten.data());
    const unsigned char *const ende = p + daten.size();
    while (p < ende) {
        // Eight ASCII bytes at a time.
        if (ende - p >= 8) {
            std::uint64_t block;
            // Copied because p may stand at any address, where a direct 64-bit read could be
            // misaligned.
            std::memcpy(&block, p, 8);
            // Keeps the top bit of each byte, which ASCII leaves clear. If the first non-ASCII
            // byte is at index 3, a little-endian machine finds bit 31 lowest, and 31 / 8 moves p
            // by 3.
            const std::uint64_t hoch = block & 0x8080808080808080ULL;
            if (hoch == 0) {
                p += 8;
                continue;
            }
            // Straight to the first byte that is not ASCII.
            p += (std::endian::native == std::endian::little ? std::countr_zero(hoch)
                                                             : std::countl_zero(hoch))
                / 8;
        }
        const unsigned char b = *p;
        if (b < 0x80) {
            ++p;
            continue;
        }
        int folge;
        // Only the second byte's range depends on the lead byte; later ones may be anything from
        // 0x80 to 0xBF.
        unsigned char min2 = 0x80, max2 = 0xBF;
        if (b >= 0xC2 && b <= 0xDF) {
            folge = 1;
        } else if (b >= 0xE0 && b <= 0xEF) {
            folge = 2;
            if (b == 0xE0)
                min2 = 0xA0; // overlong
            else if (b == 0xED)
                max2 = 0x9F; // surrogates
        } else if (b >= 0xF0 && b <= 0xF4) {
            folge = 3;
            if (b == 0xF0)
                min2 = 0x90; // overlong
            else if (b == 0xF4)
                max2 = 0x8F; // above U+10FFFF
        } else {
            // A continuation byte without a lead, 0xC0 or 0xC1 (overlong), or 0xF5 and above.
            return false;
        }
        // The length test comes first, so p[1] is not read past the end of a cut-off sequence.
        if (ende - p <= folge || p[1] < min2 || p[1] > max2)
            return false;
        for (int k = 2; k <= folge; ++k) {
            if ((p[k] & 0xC0) != 0x80)
                return false;
        }
        p += folge + 1;
    }
    return true;
}

void haenge_utf8_an(QByteArray &aus, char32_t z)
{
    // U+00E9 takes the two-byte form: 0xC0 | 3 gives C3, and 0x80 | 0x29 gives A9.
    if (z < 0x80) {
        aus += char(z);
    } else if (z < 0x800) {
        aus += char(0xC0 | (z >> 6));
        aus += char(0x80 | (z & 0x3F));
    } else if (z < 0x10000) {
        aus += char(0xE0 | (z >> 12));
        aus += char(0x80 | ((z >> 6) & 0x3F));
        aus += char(0x80 | (z & 0x3F));
    } else {
        aus += char(0xF0 | (z >> 18));
        aus += char(0x80 | ((z >> 12) & 0x3F));
        aus += char(0x80 | ((z >> 6) & 0x3F));
        aus += char(0x80 | (z & 0x3F));
    }
}

QString lies_utf8_ohne_bom(const QByteArray &daten)
{
    // The mark is itself valid UTF-8, so ist_utf8 would let it through.
    if (daten.startsWith("\xEF\xBB\xBF"))
        throw Fehler(u"Die Datei beginnt mit einer Byte-Order-Markierung."_s);
    if (!ist_utf8(daten))
        throw Fehler(u"Die Datei ist nicht in UTF-8 geschrieben."_s);
    return QString::fromUtf8(daten);
}

} // namespace zensomat
