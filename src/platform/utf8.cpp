#include "platform/utf8.h"

namespace {

void PridajZnak(char32_t z, std::string &v) {
    if (z < 0x80) {
        v += static_cast<char>(z);
    } else if (z < 0x800) {
        v += static_cast<char>(0xC0 | (z >> 6));
        v += static_cast<char>(0x80 | (z & 0x3F));
    } else if (z < 0x10000) {
        v += static_cast<char>(0xE0 | (z >> 12));
        v += static_cast<char>(0x80 | ((z >> 6) & 0x3F));
        v += static_cast<char>(0x80 | (z & 0x3F));
    } else {
        v += static_cast<char>(0xF0 | (z >> 18));
        v += static_cast<char>(0x80 | ((z >> 12) & 0x3F));
        v += static_cast<char>(0x80 | ((z >> 6) & 0x3F));
        v += static_cast<char>(0x80 | (z & 0x3F));
    }
}

}  // namespace

bool DekodujUtf8(std::string_view b, std::u16string &v) {
    const std::size_t n = b.size();
    std::size_t i = 0;
    while (i < n) {
        const unsigned char c = static_cast<unsigned char>(b[i]);
        if (c < 0x80) {
            v += static_cast<char16_t>(c);
            ++i;
            continue;
        }
        int dlzka;
        char32_t z;
        char32_t minimum;
        if (c >= 0xC2 && c <= 0xDF) {
            dlzka = 2, z = c & 0x1F, minimum = 0x80;
        } else if (c >= 0xE0 && c <= 0xEF) {
            dlzka = 3, z = c & 0x0F, minimum = 0x800;
        } else if (c >= 0xF0 && c <= 0xF4) {
            dlzka = 4, z = c & 0x07, minimum = 0x10000;
        } else {
            return false;
        }
        if (i + dlzka > n) return false;
        for (int k = 1; k < dlzka; ++k) {
            const unsigned char d = static_cast<unsigned char>(b[i + k]);
            if ((d & 0xC0) != 0x80) return false;
            z = (z << 6) | (d & 0x3F);
        }
        if (z < minimum || z > 0x10FFFF || (z >= 0xD800 && z <= 0xDFFF)) return false;
        if (z < 0x10000) {
            v += static_cast<char16_t>(z);
        } else {
            z -= 0x10000;
            v += static_cast<char16_t>(0xD800 + (z >> 10));
            v += static_cast<char16_t>(0xDC00 + (z & 0x3FF));
        }
        i += dlzka;
    }
    return true;
}

void KodujUtf8(std::u16string_view t, std::string &v) {
    for (std::size_t i = 0; i < t.size(); ++i) {
        const char16_t c = t[i];
        if (c < 0x80) {
            v += static_cast<char>(c);
        } else if (c >= 0xD800 && c <= 0xDBFF && i + 1 < t.size() && t[i + 1] >= 0xDC00 &&
                   t[i + 1] <= 0xDFFF) {
            PridajZnak(0x10000 + ((c - 0xD800) << 10) + (t[i + 1] - 0xDC00), v);
            ++i;
        } else if (c >= 0xD800 && c <= 0xDFFF) {
            PridajZnak(0xFFFD, v);
        } else {
            PridajZnak(c, v);
        }
    }
}
