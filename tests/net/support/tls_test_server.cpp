/*
 * Runs a small TLS server on its own thread, with a certificate made at start and written to a
 * file for clients to load. The constructor finishes the file, the context and the listening
 * socket before the thread starts, so a client can connect as soon as it returns. The thread
 * serves one connection at a time: handshake, request headers, WebSocket upgrade, then reading
 * until the other side ends. The destructor has to wake the thread from a blocking accept or read
 * before joining it.
 */
#include "net/support/tls_test_server.h"

#include <arpa/inet.h>
#include <netinet/in.h>
#include <openssl/evp.h>
#include <openssl/pem.h>
#include <openssl/sha.h>
#include <openssl/ssl.h>
#include <openssl/x509v3.h>
#include <sys/socket.h>
#include <unistd.h>

#include <cstdio>
#include <stdexcept>

namespace lumatoy::test {
namespace {

void Require(bool ok, const char* what) {
  if (!ok) throw std::runtime_error(std::string("TLS test server: ") + what);
}

void AddExtension(X509* certificate, int nid, const char* value) {
  X509V3_CTX context;
  X509V3_set_ctx_nodb(&context);
  // Issuer and subject are the same certificate, as it signs itself.
  X509V3_set_ctx(&context, certificate, certificate, nullptr, nullptr, 0);
  X509_EXTENSION* extension = X509V3_EXT_conf_nid(nullptr, &context, nid, value);
  // `X509_add_ext` stores a copy, so the extension is still ours to free; -1 appends it at the
  // end.
  Require(extension && X509_add_ext(certificate, extension, -1), "extension");
  X509_EXTENSION_free(extension);
}

/// A self-signed certificate for DNS name "localhost", valid for a day.
X509* SelfSigned(EVP_PKEY* key) {
  X509* certificate = X509_new();
  // The field counts from zero, so 2 means X.509 version 3, the version that allows extensions.
  X509_set_version(certificate, 2);
  ASN1_INTEGER_set(X509_get_serialNumber(certificate), 1);
  // Starts a minute in the past, so a small clock difference does not make the certificate not yet
  // valid.
  X509_gmtime_adj(X509_getm_notBefore(certificate), -60);
  X509_gmtime_adj(X509_getm_notAfter(certificate), 86400);
  X509_set_pubkey(certificate, key);
  X509_NAME* name = X509_get_subject_name(certificate);
  X509_NAME_add_entry_by_txt(name, "CN", MBSTRING_ASC,
                             reinterpret_cast<const unsigned char*>("localhost"), -1, -1, 0);
  X509_set_issuer_name(certificate, name);
  AddExtension(certificate, NID_basic_constraints, "critical,CA:TRUE");
  AddExtension(certificate, NID_subject_alt_name, "DNS:localhost");
  // Signing comes last because the signature covers all the fields set above.
  Require(X509_sign(certificate, key, EVP_sha256()) > 0, "signing");
  return certificate;
}

std::string Base64(const unsigned char* bytes, int size) {
  // Each group of three bytes, rounded up, becomes four characters, plus one for the terminator
  // that `EVP_EncodeBlock` writes. For a 20-byte digest that is 4 * 7 + 1 = 29; the returned
  // length, 28, trims the terminator.
  std::string out(4 * ((size + 2) / 3) + 1, '\0');
  out.resize(EVP_EncodeBlock(reinterpret_cast<unsigned char*>(out.data()), bytes, size));
  return out;
}

}  // namespace

TlsTestServer::TlsTestServer(const std::string& certificateFile) {
  EVP_PKEY* key = EVP_PKEY_Q_keygen(nullptr, nullptr, "EC", "P-256");
  Require(key, "key");
  X509* certificate = SelfSigned(key);
  FILE* file = std::fopen(certificateFile.c_str(), "w");
  Require(file && PEM_write_X509(file, certificate), "certificate file");
  std::fclose(file);
  m_Context = SSL_CTX_new(TLS_server_method());
  Require(SSL_CTX_use_certificate(m_Context, certificate) == 1 &&
              SSL_CTX_use_PrivateKey(m_Context, key) == 1,
          "context");
  // The context holds its own references, so both objects can be released here.
  X509_free(certificate);
  EVP_PKEY_free(key);

  m_Listener = socket(AF_INET, SOCK_STREAM, 0);
  sockaddr_in address{};
  address.sin_family = AF_INET;
  address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
  socklen_t size = sizeof address;
  Require(bind(m_Listener, reinterpret_cast<sockaddr*>(&address), sizeof address) == 0 &&
              listen(m_Listener, 8) == 0 &&
              getsockname(m_Listener, reinterpret_cast<sockaddr*>(&address), &size) == 0,
          "listener");
  m_Port = ntohs(address.sin_port);
  m_Thread = std::thread([this] { Serve(); });
}

TlsTestServer::~TlsTestServer() {
  // Set before the shutdowns, so that the loop in `Serve` ends once it is woken.
  m_Stop = true;
  shutdown(m_Listener, SHUT_RDWR);  // wakes the accept
  if (int client = m_Client.load(); client >= 0) shutdown(client, SHUT_RDWR);
  // The thread uses the listener and the context, so both are released only after it has finished.
  m_Thread.join();
  close(m_Listener);
  SSL_CTX_free(m_Context);
}

void TlsTestServer::Serve() {
  while (!m_Stop) {
    int client = accept(m_Listener, nullptr, nullptr);
    if (client < 0) return;
    m_Client = client;
    // Covers a stop that came between the accept and the store above: the destructor then saw -1
    // and shut no client down, so the thread does it itself and `Answer` cannot block.
    if (m_Stop) shutdown(client, SHUT_RDWR);
    Answer(client);
    m_Client = -1;
    close(client);
  }
}

void TlsTestServer::Answer(int client) {
  SSL* ssl = SSL_new(m_Context);
  SSL_set_fd(ssl, client);
  // A client that rejects the certificate fails here and is not counted as a handshake.
  if (SSL_accept(ssl) == 1) {
    ++m_Handshakes;
    std::string request;
    char buffer[1024];
    // Reads up to the blank line that ends the request headers, which may arrive in several
    // pieces; an error or a close ends the loop early.
    while (request.find("\r\n\r\n") == std::string::npos) {
      int got = SSL_read(ssl, buffer, sizeof buffer);
      if (got <= 0) break;
      request.append(buffer, size_t(got));
    }
    const std::string header = "Sec-WebSocket-Key: ";
    size_t at = request.find(header);
    if (at != std::string::npos) {
      std::string key =
          request.substr(at + header.size(), request.find("\r\n", at) - at - header.size());
      // The WebSocket standard defines the accept value as the Base64 of the SHA-1 over the
      // client's key followed by this fixed GUID. A client checks it and refuses the upgrade if it
      // differs.
      key += "258EAFA5-E914-47DA-95CA-C5AB0DC85B11";
      unsigned char digest[SHA_DIGEST_LENGTH];
      SHA1(reinterpret_cast<const unsigned char*>(key.data()), key.size(), digest);
      std::string reply =
          "HTTP/1.1 101 Switching Protocols\r\nUpgrade: websocket\r\nConnection: Upgrade\r\n"
          "Sec-WebSocket-Accept: " +
          Base64(digest, SHA_DIGEST_LENGTH) + "\r\n\r\n";
      SSL_write(ssl, reply.data(), int(reply.size()));
      while (SSL_read(ssl, buffer, sizeof buffer) > 0) {
      }  // holds the connection until the client or the test ends it
    }
  }
  SSL_free(ssl);
}

}  // namespace lumatoy::test
