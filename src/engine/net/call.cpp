// Call packets and the checks a call passes before its handler runs.
#include "engine/net/call.h"

namespace engine::net {

// Accepts only ASCII lower-case letters, digits and underscores: "move_2" passes, "Move" and the
// empty name do not.
bool valid_call_name(const std::string& name) {
  if (name.empty() || name.size() > MAX_NAME) return false;
  for (char c : name)
    if (!((c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '_')) return false;
  return true;
}

// Writes the kind byte, a one-byte name length, the name, the argument count as a varint and then
// each argument. decode_call reads them back in this order. The name is not checked here, and its
// length has to fit in one byte.
Bytes encode_call(const std::string& name, const List& args) {
  Bytes out;
  out.reserve(8 + name.size() + args.size() * 8);
  out.push_back(PACKET_CALL);
  out.push_back(uint8_t(name.size()));
  out.insert(out.end(), name.begin(), name.end());
  put_varint(out, args.size());
  for (const Value& a : args) encode_value(out, a);
  return out;
}

std::optional<Call> decode_call(const uint8_t* data, std::size_t size, std::string* error,
                                DecodeLimits limits) {
  Decoder d(data, size, limits);
  // An empty reason keeps the error the decoder has already recorded; any other text is set as the
  // error first.
  auto refuse = [&](const std::string& why) -> std::optional<Call> {
    if (!why.empty()) d.fail(why);
    if (error) *error = d.error();
    return std::nullopt;
  };
  uint8_t kind = 0, name_len = 0;
  if (!d.u8(kind)) return refuse("");
  if (kind != PACKET_CALL) return refuse("not a call packet");
  if (!d.u8(name_len)) return refuse("");
  // Checking against the bytes left keeps the name inside the packet, and keeps the size passed to
  // the second decoder from wrapping below zero.
  if (name_len == 0 || name_len > MAX_NAME || name_len > d.remaining())
    return refuse("bad call name length");
  Call call;
  call.name.assign(reinterpret_cast<const char*>(data + 2), name_len);
  if (!valid_call_name(call.name)) return refuse("bad call name");
  // The name was read straight from the buffer, so a second decoder starts just after it. It keeps
  // its own error, which is why refuse_rest exists beside refuse.
  Decoder rest(data + 2 + name_len, size - 2 - name_len, limits);
  auto refuse_rest = [&](const std::string& why) -> std::optional<Call> {
    if (!why.empty()) rest.fail(why);
    if (error) *error = rest.error();
    return std::nullopt;
  };
  auto argc = rest.varint();
  if (!argc) return refuse_rest("");
  // The count is limited before reserve, so a short packet claiming a huge number of arguments
  // cannot cause a huge allocation.
  if (*argc > MAX_ARGS) return refuse_rest("too many arguments for " + call.name);
  call.args.reserve(std::size_t(*argc));
  for (uint64_t i = 0; i < *argc; ++i) {
    auto v = rest.value();
    if (!v) return refuse_rest("");
    call.args.push_back(std::move(*v));
  }
  // The packet has to end exactly after its last argument.
  if (!rest.at_end()) return refuse_rest("trailing bytes after " + call.name);
  return call;
}

void CallTable::add(CallSpec spec, CallHandler handler) {
  // The name is copied first because the next line moves spec away. Adding a name again replaces
  // its entry.
  std::string name = spec.name;
  _calls[name] = Entry{std::move(spec), std::move(handler)};
}

void CallTable::remove(const std::string& name) { _calls.erase(name); }

// The result points into the table, so it must not be used after the entry is removed.
const CallSpec* CallTable::spec(const std::string& name) const {
  auto it = _calls.find(name);
  return it == _calls.end() ? nullptr : &it->second.spec;
}

const CallHandler* CallTable::handler(const std::string& name) const {
  auto it = _calls.find(name);
  return it == _calls.end() ? nullptr : &it->second.handler;
}

std::string CallTable::check_args(const CallSpec& spec, const List& args) {
  // A min_args of 0 means every argument is required. With three declared and min_args 2, calls
  // with two or three pass.
  std::size_t need = spec.min_args ? spec.min_args : spec.args.size();
  if (args.size() < need || args.size() > spec.args.size())
    return spec.name + " takes " + std::to_string(spec.args.size()) + " arguments, got " +
           std::to_string(args.size());
  for (std::size_t i = 0; i < args.size(); ++i) {
    Type t = args[i].type();
    bool ok = false;
    switch (spec.args[i]) {
      case Arg::Any: ok = true; break;
      case Arg::Bool: ok = t == Type::Bool; break;
      case Arg::Int: ok = t == Type::Int; break;
      // Whole numbers are accepted where a Number is wanted, but Arg::Int does not take a Float.
      case Arg::Number: ok = t == Type::Int || t == Type::Float; break;
      case Arg::Str: ok = t == Type::Str; break;
      case Arg::Vec2: ok = t == Type::Vec2; break;
      case Arg::Vec3: ok = t == Type::Vec3; break;
      case Arg::Bytes: ok = t == Type::Bytes; break;
      case Arg::List: ok = t == Type::List; break;
      case Arg::IntMap: ok = t == Type::IntMap; break;
      case Arg::StrMap: ok = t == Type::StrMap; break;
      case Arg::Map: ok = t == Type::IntMap || t == Type::StrMap; break;
    }
    if (!ok)
      return spec.name + " argument " + std::to_string(i + 1) + " is a " + type_name(t);
  }
  // An empty string means the arguments fit; any other result is the message to report.
  return "";
}

}  // namespace engine::net
