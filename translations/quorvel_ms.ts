<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="ms_MY" sourcelanguage="en">
<context>
    <name>TfrmSystem</name>
    <message>
        <source>&amp;File</source>
        <translation>&amp;Fail</translation>
    </message>
    <message>
        <source>&amp;Edit</source>
        <translation>&amp;Sunting</translation>
    </message>
    <message>
        <source>&amp;View</source>
        <translation>&amp;Paparan</translation>
    </message>
    <message>
        <source>&amp;System</source>
        <translation>S&amp;istem</translation>
    </message>
    <message>
        <source>&amp;Run</source>
        <translation>&amp;Jalankan</translation>
    </message>
    <message>
        <source>&amp;Help</source>
        <translation>&amp;Bantuan</translation>
    </message>
    <message>
        <source>E&amp;xit</source>
        <translation>&amp;Keluar</translation>
    </message>
    <message>
        <source>Exit</source>
        <translation>Keluar</translation>
    </message>
    <message>
        <source>&amp;About...</source>
        <translation>&amp;Perihal...</translation>
    </message>
    <message>
        <source>&amp;Log Off</source>
        <translation>&amp;Log Keluar</translation>
    </message>
    <message>
        <source>Log Off</source>
        <translation>Log Keluar</translation>
    </message>
    <message>
        <source>&amp;Change Password</source>
        <translation>&amp;Tukar Kata Laluan</translation>
    </message>
    <message>
        <source>Password</source>
        <translation>Kata Laluan</translation>
    </message>
    <message>
        <source>&amp;Hide Program</source>
        <translation>&amp;Sembunyi Program</translation>
    </message>
    <message>
        <source>Hide</source>
        <translation>Sembunyi</translation>
    </message>
    <message>
        <source>Lan&amp;guage</source>
        <translation>&amp;Bahasa</translation>
    </message>
    <message>
        <source>Form Opened</source>
        <translation>Borang Dibuka</translation>
    </message>
    <message>
        <source>Memory Usage</source>
        <translation>Penggunaan Memori</translation>
    </message>
    <message>
        <source>Close Form</source>
        <translation>Tutup Borang</translation>
    </message>
    <message>
        <source>&amp;Log On</source>
        <translation>&amp;Log Masuk</translation>
    </message>
</context>
<context>
    <name>TdlgLogOn</name>
    <message>
        <source>Code</source>
        <translation>Kod</translation>
    </message>
    <message>
        <source>Password</source>
        <translation>Kata Laluan</translation>
    </message>
    <message>
        <source>Database</source>
        <translation>Pangkalan Data</translation>
    </message>
    <message>
        <source>Date</source>
        <translation>Tarikh</translation>
    </message>
    <message>
        <source>Time</source>
        <translation>Masa</translation>
    </message>
    <message>
        <source>Version</source>
        <translation>Versi</translation>
    </message>
    <message>
        <source>Non Active</source>
        <translation>Tidak Aktif</translation>
    </message>
</context>
<context>
    <name>PasswordDialogLayout</name>
    <message>
        <source>Name</source>
        <translation>Nama</translation>
    </message>
</context>
<context>
    <name>DialogButtons</name>
    <message>
        <source>&amp;Cancel</source>
        <translation>&amp;Batal</translation>
    </message>
</context>
</TS>
