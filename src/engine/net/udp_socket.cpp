// POSIX UDP sockets and interface addresses.
#include "engine/net/udp_socket.h"

#include <arpa/inet.h>
#include <fcntl.h>
#include <ifaddrs.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <cerrno>

namespace engine::net {

namespace {

int make_socket() {
  const int fd = ::socket(AF_INET, SOCK_DGRAM | SOCK_NONBLOCK | SOCK_CLOEXEC, 0);
  if (fd < 0) return fd;
  int on = 1;
  ::setsockopt(fd, SOL_SOCKET, SO_BROADCAST, &on, sizeof on);
  return fd;
}

bool bind_any(int fd, uint16_t port) {
  sockaddr_in addr{};
  addr.sin_family = AF_INET;
  addr.sin_addr.s_addr = htonl(INADDR_ANY);
  addr.sin_port = htons(port);
  return ::bind(fd, reinterpret_cast<sockaddr*>(&addr), sizeof addr) == 0;
}

}  // namespace

bool UdpSocket::open(uint16_t port) {
  if (_fd >= 0) return bind(port);
  _fd = make_socket();
  if (_fd < 0) return false;
  _port = port;
  _bound = bind_any(_fd, port);
  // A taken port: hold a free one meanwhile, so probes and announcements still go out and the
  // answers to them come back. (Sending from an unbound socket would pick one anyway.)
  if (!_bound) bind_any(_fd, 0);
  return _bound;
}

bool UdpSocket::bind(uint16_t port) {
  if (_fd < 0) return false;
  if (_bound) return _port == port;
  _port = port;
  // The spare socket already holds a port of its own, so the wanted one goes to a fresh socket.
  const int fresh = make_socket();
  if (fresh < 0) return false;
  if (!bind_any(fresh, port)) {
    ::close(fresh);
    return false;
  }
  ::close(_fd);
  _fd = fresh;
  _bound = true;
  return true;
}

uint16_t UdpSocket::local_port() const {
  if (_fd < 0) return 0;
  sockaddr_in addr{};
  socklen_t len = sizeof addr;
  if (::getsockname(_fd, reinterpret_cast<sockaddr*>(&addr), &len) != 0) return 0;
  return ntohs(addr.sin_port);
}

void UdpSocket::close() {
  if (_fd >= 0) ::close(_fd);
  _fd = -1;
  _bound = false;
  _oversized = 0;
}

bool UdpSocket::send_to(const std::string& ipv4, uint16_t port, const std::string& data) {
  if (_fd < 0) return false;
  sockaddr_in addr{};
  addr.sin_family = AF_INET;
  addr.sin_port = htons(port);
  if (inet_pton(AF_INET, ipv4.c_str(), &addr.sin_addr) != 1) return false;
  ssize_t n = ::sendto(_fd, data.data(), data.size(), MSG_DONTWAIT | MSG_NOSIGNAL,
                       reinterpret_cast<sockaddr*>(&addr), sizeof addr);
  return n == ssize_t(data.size());
}

std::optional<Datagram> UdpSocket::receive() {
  if (_fd < 0) return std::nullopt;
  char buf[MAX_DATAGRAM + 1];
  int errors = 0;
  for (;;) {
    sockaddr_in from{};
    socklen_t len = sizeof from;
    ssize_t n = ::recvfrom(_fd, buf, sizeof buf, MSG_DONTWAIT | MSG_TRUNC,
                           reinterpret_cast<sockaddr*>(&from), &len);
    if (n < 0) {
      if (errno == EAGAIN || errno == EWOULDBLOCK) return std::nullopt;
      // Other errors (a refused earlier send, an interrupted call) are one-shot: read on.
      if (++errors > 8) return std::nullopt;
      continue;
    }
    if (std::size_t(n) > MAX_DATAGRAM) {
      ++_oversized;
      continue;
    }
    Datagram d;
    d.data.assign(buf, std::size_t(n));
    char ip[INET_ADDRSTRLEN] = {};
    inet_ntop(AF_INET, &from.sin_addr, ip, sizeof ip);
    d.ip = ip;
    d.port = ntohs(from.sin_port);
    return d;
  }
}

std::vector<std::string> local_ipv4_addresses() {
  std::vector<std::string> out;
  ifaddrs* list = nullptr;
  if (getifaddrs(&list) != 0) return out;
  for (ifaddrs* a = list; a; a = a->ifa_next) {
    if (!a->ifa_addr || a->ifa_addr->sa_family != AF_INET) continue;
    char ip[INET_ADDRSTRLEN] = {};
    inet_ntop(AF_INET, &reinterpret_cast<sockaddr_in*>(a->ifa_addr)->sin_addr, ip, sizeof ip);
    out.push_back(ip);
  }
  freeifaddrs(list);
  return out;
}

}  // namespace engine::net
