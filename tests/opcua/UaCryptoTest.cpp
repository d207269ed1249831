#include "opcua/UaCrypto.h"

#include <gtest/gtest.h>

namespace {

QByteArray Hex(const char* hex) {
    return QByteArray::fromHex(hex);
}

// One key for the suite: making RSA keys takes a while under the sanitizers.
const UaRsaKey& Key() {
    static const UaRsaKey key = UaRsaKey::Generate(2048);
    return key;
}

} // namespace

TEST(UaCrypto, DigestsHmacAndKeyDerivationGiveTheKnownAnswers) {
    EXPECT_EQ(UaCrypto::Sha1("abc").toHex(), "a9993e364706816aba3e25717850c26c9cd0d89d");
    EXPECT_EQ(UaCrypto::Sha256("abc").toHex(),
              "ba7816bf8f01cfea414140de5dae2223b00361a396177a9cb410ff61f20015ad");
    EXPECT_EQ(UaCrypto::HmacSha256("Jefe", "what do ya want for nothing?").toHex(),
              "5bdcc146bf60754e6a042426089575c75a003f089d2739839dec58b964ec3843");
    // The pseudo-random function of TLS 1.2 with SHA-256, 100 bytes of the widely used vector.
    const QByteArray derived =
        UaCrypto::PSha256(Hex("9bbe436ba940f017b17652849a71db35"),
                          "test label" + Hex("a0ba9f936cda311827a6f796ffd5198c"), 100);
    EXPECT_EQ(derived.toHex(),
              "e3f229ba727be17b8d122620557cd453c2aab21d07c3d495329b52d4e61edb5a6b301791e90d35c9c9a4"
              "6b4e14baf9af0fa022f7077def17abfd3797c0564bab4fbc91666e9def9b97fce34f796789baa48082d1"
              "22ee42c5a72e5a5110fff70187347b66");
    EXPECT_EQ(UaCrypto::PSha256("k", "s", 7), UaCrypto::PSha256("k", "s", 40).left(7));
    EXPECT_EQ(UaCrypto::RandomBytes(32).size(), 32);
    EXPECT_NE(UaCrypto::RandomBytes(32), UaCrypto::RandomBytes(32));
}

TEST(UaCrypto, AesCbcGivesTheStandardsVectorsAndRefusesPartialBlocks) {
    const QByteArray iv = Hex("000102030405060708090a0b0c0d0e0f");
    const QByteArray plain =
        Hex("6bc1bee22e409f96e93d7e117393172aae2d8a571e03ac9c9eb76fac45af8e51");
    const QByteArray key128 = Hex("2b7e151628aed2a6abf7158809cf4f3c");
    const QByteArray key256 =
        Hex("603deb1015ca71be2b73aef0857d77811f352c073b6108d72d9810a30914dff4");
    EXPECT_EQ(UaCrypto::AesCbcEncrypt(key128, iv, plain).toHex(),
              "7649abac8119b246cee98e9b12e9197d5086cb9b507219ee95db113a917678b2");
    EXPECT_EQ(UaCrypto::AesCbcEncrypt(key256, iv, plain).toHex(),
              "f58c4c04d6e5f1ba779eabfb5f7bfbd69cfc4e967edb808d679f777bc6702c7d");
    EXPECT_EQ(UaCrypto::AesCbcDecrypt(key256, iv, UaCrypto::AesCbcEncrypt(key256, iv, plain)),
              plain);
    EXPECT_THROW(UaCrypto::AesCbcEncrypt(key128, iv, plain.left(20)), UaCryptoError);
    EXPECT_THROW(UaCrypto::AesCbcEncrypt(key128.left(15), iv, plain), UaCryptoError);
    EXPECT_THROW(UaCrypto::AesCbcDecrypt(key128, iv.left(8), plain), UaCryptoError);
}

TEST(UaRsaKey, EncryptionsRoundTripWithinOneBlockAndRefuseMore) {
    const UaRsaKey& key = Key();
    EXPECT_EQ(key.SizeBytes(), 256);
    const UaRsaKey publicKey = UaRsaKey::FromPublicDer(key.PublicDer());
    EXPECT_FALSE(publicKey.IsPrivate());
    for (auto padding :
         {UaRsaKey::Padding::Pkcs1, UaRsaKey::Padding::OaepSha1, UaRsaKey::Padding::OaepSha256}) {
        const QByteArray plain = UaCrypto::RandomBytes(key.PlainBlockSize(padding));
        const QByteArray cipher = publicKey.Encrypt(plain, padding);
        EXPECT_EQ(cipher.size(), 256);
        EXPECT_EQ(key.Decrypt(cipher, padding), plain);
        EXPECT_THROW(publicKey.Encrypt(plain + 'x', padding), UaCryptoError);
        EXPECT_THROW(publicKey.Decrypt(cipher, padding), UaCryptoError);
        QByteArray tampered = cipher;
        tampered[10] = char(tampered[10] ^ 1);
        if (padding != UaRsaKey::Padding::Pkcs1) {
            EXPECT_THROW(key.Decrypt(tampered, padding), UaCryptoError);
        }
    }
    EXPECT_NE(key.PlainBlockSize(UaRsaKey::Padding::OaepSha1),
              key.PlainBlockSize(UaRsaKey::Padding::OaepSha256));
}

TEST(UaRsaKey, SignaturesVerifyOnlyForTheirDataAndKind) {
    const UaRsaKey& key = Key();
    const UaRsaKey publicKey = UaRsaKey::FromPublicDer(key.PublicDer());
    for (auto kind : {UaRsaKey::Signature::Pkcs1Sha256, UaRsaKey::Signature::PssSha256}) {
        const QByteArray signature = key.Sign("message", kind);
        EXPECT_EQ(signature.size(), 256);
        EXPECT_TRUE(publicKey.Verify("message", signature, kind));
        EXPECT_FALSE(publicKey.Verify("messagE", signature, kind));
        EXPECT_FALSE(publicKey.Verify("message", signature.left(255), kind));
        EXPECT_THROW(publicKey.Sign("message", kind), UaCryptoError);
    }
    EXPECT_FALSE(publicKey.Verify("message", key.Sign("message", UaRsaKey::Signature::PssSha256),
                                  UaRsaKey::Signature::Pkcs1Sha256));
}

TEST(UaRsaKey, PrivateKeyTravelsAsPemAndGarbageIsRefused) {
    const UaRsaKey again = UaRsaKey::FromPrivatePem(Key().PrivatePem());
    EXPECT_TRUE(again.IsPrivate());
    EXPECT_EQ(again.PublicDer(), Key().PublicDer());
    EXPECT_THROW(UaRsaKey::FromPrivatePem("-----BEGIN PRIVATE KEY-----\nxx\n"), UaCryptoError);
    EXPECT_THROW(UaRsaKey::FromPublicDer(Hex("3000")), UaCryptoError);
    EXPECT_THROW(UaRsaKey::FromPublicDer(QByteArray()), UaCryptoError);
}
