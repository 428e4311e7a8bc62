// Evaluates one JavaScript expression in the first page of a browser through its DevTools
// protocol and prints the value as JSON. Usage: node --experimental-websocket devtools_eval.js
// <port> <expression>. Exits 2 when the browser does not answer within ten seconds.
'use strict';
const http = require('http');

const [port, expression] = process.argv.slice(2);
setTimeout(() => { console.error('no answer'); process.exit(2); }, 10000).unref();

function pages() {
    return new Promise((resolve, reject) => {
        http.get({ host: '127.0.0.1', port: Number(port), path: '/json/list' }, (res) => {
            let body = '';
            res.on('data', (chunk) => { body += chunk; });
            res.on('end', () => resolve(JSON.parse(body)));
        }).on('error', reject);
    });
}

pages().then((list) => {
    const page = list.find((target) => target.type === 'page');
    if (!page) {
        console.error('no page');
        process.exit(3);
    }
    const socket = new WebSocket(page.webSocketDebuggerUrl);
    socket.onopen = () => socket.send(JSON.stringify({
        id: 1, method: 'Runtime.evaluate', params: { expression, returnByValue: true } }));
    socket.onmessage = (event) => {
        const message = JSON.parse(event.data);
        if (message.id !== 1)
            return;
        const result = message.result && message.result.result;
        process.stdout.write(JSON.stringify(result ? result.value : null) + '\n');
        socket.close();
        process.exit(0);
    };
    socket.onerror = () => { console.error('socket error'); process.exit(4); };
}, (error) => { console.error(String(error)); process.exit(5); });
