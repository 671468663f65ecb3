/*
 * Turns one entry of the platform's product list into a typed record and parses price texts by
 * hand. The constructor copies the fields whose types fit and leaves the others at their defaults.
 * The parser eats a view of the text from the front through small helpers that take an optional
 * piece and report whether it was there. Those answers keep a second sign or symbol from being
 * accepted, and anything left over at the end makes the price 0.
 */
#include "services/store/RmtProduct.h"

#include <cctype>
#include <string_view>

#include "foundation/Dictionary.h"

namespace town {

namespace {

// The device culture the platform prices are read in: "." before the cents, "," between
// thousands, "$" as the currency symbol.
constexpr char kDecimalPoint = '.';
constexpr char kGroupSeparator = ',';
constexpr std::string_view kCurrencySymbol = "$";

// The cast matters because std::isspace is undefined for negative values, which bytes above 127
// become where char is signed.
bool IsSpace(char c) { return std::isspace(static_cast<unsigned char>(c)) != 0; }
bool IsDigit(char c) { return c >= '0' && c <= '9'; }

void SkipSpaces(std::string_view& text) {
    while (!text.empty() && IsSpace(text.front())) text.remove_prefix(1);
}

// Leading spaces go even when no symbol follows; ParsePrice relies on this, so that in " -5"
// TakeSign sees the minus first.
bool TakeSymbol(std::string_view& text) {
    SkipSpaces(text);
    if (!text.starts_with(kCurrencySymbol)) return false;
    text.remove_prefix(kCurrencySymbol.size());
    SkipSpaces(text);
    return true;
}

bool TakeSign(std::string_view& text, bool& negative) {
    if (text.empty() || (text.front() != '-' && text.front() != '+')) return false;
    negative = text.front() == '-';
    text.remove_prefix(1);
    SkipSpaces(text);
    return true;
}

}  // namespace

RmtProduct::RmtProduct(const DictPtr& product) {
    if (!product) return;
    if (const Value* id = product->Find("productId"); id && id->IsString())
        productId = id->AsString();
    if (const Value* shown = product->Find("localizedprice"); shown && shown->IsString())
        localizedprice = shown->AsString();
    if (const Value* code = product->Find("currencyCode"); code && code->IsString())
        currencyCode = code->AsString();
    // The shown price must be read before this point, as a missing "price" falls back on it; a
    // value of another type leaves 0.
    const Value* given = product->Find("price");
    if (!given)
        price = ParsePrice(localizedprice);
    else if (given->IsNumber())
        price = given->NumberAsDouble();
    else if (given->IsString())
        price = ParsePrice(given->AsString());
}

// "$1,234.50" takes the symbol, builds 1234 digit by digit, skips the comma and adds 0.5.
// "($5.00)" sets negative at the parenthesis and gives -5.
double RmtProduct::ParsePrice(const std::string& text) {
    std::string_view rest = text;
    bool negative = false;
    bool parenthesised = false;
    bool symbol = TakeSymbol(rest);
    bool sign = TakeSign(rest, negative);
    if (!sign && !rest.empty() && rest.front() == '(') {
        parenthesised = negative = true;
        rest.remove_prefix(1);
        SkipSpaces(rest);
    }
    if (!symbol) symbol = TakeSymbol(rest);

    double whole = 0;
    double fraction = 0;
    double scale = 1;
    bool digits = false;
    // Group separators may stand anywhere between the digits before the point.
    while (!rest.empty() &&
           (IsDigit(rest.front()) || (digits && rest.front() == kGroupSeparator))) {
        if (rest.front() != kGroupSeparator) {
            whole = whole * 10 + (rest.front() - '0');
            digits = true;
        }
        rest.remove_prefix(1);
    }
    if (!rest.empty() && rest.front() == kDecimalPoint) {
        rest.remove_prefix(1);
        while (!rest.empty() && IsDigit(rest.front())) {
            scale /= 10;
            fraction += (rest.front() - '0') * scale;
            digits = true;
            rest.remove_prefix(1);
        }
    }
    // A lone "$" or "." ends here, while ".5" has a digit and gives 0.5.
    if (!digits) return 0;

    SkipSpaces(rest);
    if (parenthesised) {
        if (!symbol) symbol = TakeSymbol(rest);
        if (rest.empty() || rest.front() != ')') return 0;
        rest.remove_prefix(1);
    }
    if (!symbol) symbol = TakeSymbol(rest);
    SkipSpaces(rest);
    // A trailing sign counts only when nothing before marked the amount, so "5-" gives -5 but
    // "-5-" leaves a minus over and gives 0.
    if (!sign && !parenthesised) TakeSign(rest, negative);
    if (!symbol) TakeSymbol(rest);
    SkipSpaces(rest);
    if (!rest.empty()) return 0;
    const double amount = whole + fraction;
    return negative ? -amount : amount;
}

}  // namespace town
