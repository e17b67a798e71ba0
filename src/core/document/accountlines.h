#pragma once

#include <array>
#include <cstddef>
#include <optional>
#include <string>
#include <string_view>

#include "core/document/configdocument.h"
#include "core/document/linelist.h"

namespace ordalis {

// The SIP settings of one account as account.N.<name> lines, in the order
// they are written and looked up.
inline constexpr std::size_t kAccountFieldCount = 14;

enum class AccountField : std::size_t {
    Enable,
    Label,
    DisplayName,
    AuthName,
    UserName,
    Password,
    Server1Address,
    Server1Port,
    Server2Address,
    Server2Port,
    OutboundProxyEnable,
    OutboundHost,
    OutboundPort,
    SharedLine,
};

constexpr std::size_t fieldIndex(AccountField field) { return static_cast<std::size_t>(field); }

using AccountFieldNames = std::array<std::string_view, kAccountFieldCount>;
using AccountFieldValues = std::array<std::string, kAccountFieldCount>;
using AccountFieldFlags = std::array<bool, kAccountFieldCount>;

// The key names for a device: devices whose name contains "Birch-1", "Birch-2"
// or "Damson" name their first SIP server sip_server_host / sip_server_port.
AccountFieldNames accountFieldNames(std::string_view device);

// "account.N" for account number N (from 1).
std::string accountPrefix(int account);

// Whether the document has a line of the account (account.1, never account.12).
bool isAccountConfigured(const LineList& lines, std::string_view prefix);

// The value of the line <prefix>.<name>, trimmed; none when there is no such line.
std::optional<std::string> accountFieldValue(const LineList& lines, std::string_view prefix, std::string_view name);

// Adds "<prefix>.<name> = <value>" for every field marked in `written`, in
// field order; a key already in the document keeps its line. Empty values
// are written as they are.
void addAccountLines(ConfigDocument& document, std::string_view prefix, const AccountFieldNames& names,
                     const AccountFieldValues& values, const AccountFieldFlags& written);

// Removes the line of every one of the fourteen fields of the account.
void deleteAccountLines(ConfigDocument& document, std::string_view prefix, const AccountFieldNames& names);

}    // namespace ordalis
