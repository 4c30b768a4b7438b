#pragma once
// How every kv subcommand takes an army: the tagged text itself, or @FILE for the text of a file
// named from where kv runs. An empty file is an empty army; only a file that cannot be read fails.
#include <optional>
#include <string>

std::optional<std::string> readArmyArgument(const std::string& argument);
