/*
 * Builds, reads and removes the account.N.<field> lines of a config document. accountFieldNames
 * gives the fourteen key names in AccountField order, with two renamed for some device families.
 * The other functions join an account prefix such as "account.2" and a name into the full key,
 * then look it up, add it or erase it through LineList and ConfigDocument.
 */
#include "core/document/accountlines.h"

namespace ordalis {

namespace {

// The default names in AccountField order: entry i names field i.
constexpr AccountFieldNames kNames{
    "enable",
    "label",
    "display_name",
    "auth_name",
    "user_name",
    "password",
    "sip_server.1.address",
    "sip_server.1.port",
    "sip_server.2.address",
    "sip_server.2.port",
    "outbound_proxy_enable",
    "outbound_host",
    "outbound_port",
    "shared_line",
};

bool usesServerHostNames(std::string_view device) {
    // A substring test, so the family name may stand anywhere in the device name.
    for (std::string_view family : {"Birch-1", "Birch-2", "Damson"}) {
        if (device.find(family) != std::string_view::npos) return true;
    }
    return false;
}

// Example: "account.2" and "sip_server.1.port" give "account.2.sip_server.1.port".
std::string fieldKey(std::string_view prefix, std::string_view name) {
    std::string key(prefix);
    key += '.';
    key += name;
    return key;
}

}    // namespace

AccountFieldNames accountFieldNames(std::string_view device) {
    AccountFieldNames names = kNames;
    if (usesServerHostNames(device)) {
        // Only the first server's two names change; the second server keeps its sip_server.2
        // names.
        names[fieldIndex(AccountField::Server1Address)] = "sip_server_host";
        names[fieldIndex(AccountField::Server1Port)] = "sip_server_port";
    }
    return names;
}

// Example: 3 gives "account.3".
std::string accountPrefix(int account) { return "account." + std::to_string(account); }

bool isAccountConfigured(const LineList& lines, std::string_view prefix) {
    return lines.containsKey(prefix, Match::Prefix);
}

std::optional<std::string> accountFieldValue(const LineList& lines, std::string_view prefix, std::string_view name) {
    const auto position = lines.findLine(fieldKey(prefix, name), Match::Key);
    // None only when no line has exactly this key; a line with an empty value gives an empty
    // string.
    if (!position) return std::nullopt;
    return std::string(lineValue(lines[*position]));
}

void addAccountLines(ConfigDocument& document, std::string_view prefix, const AccountFieldNames& names,
                     const AccountFieldValues& values, const AccountFieldFlags& written) {
    for (std::size_t i = 0; i < kAccountFieldCount; ++i) {
        if (written[i]) document.addLine(fieldKey(prefix, names[i]) + " = " + values[i]);
    }
}

void deleteAccountLines(ConfigDocument& document, std::string_view prefix, const AccountFieldNames& names) {
    for (std::string_view name : names) {
        // The lines are searched again for each name because an erase shifts positions; a field
        // with no line is skipped, and only the first line with the key is erased.
        if (const auto position = document.cfgLines().findLine(fieldKey(prefix, name), Match::Key)) {
            document.eraseLineAt(*position);
        }
    }
}

}    // namespace ordalis
